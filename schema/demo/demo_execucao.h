#pragma once

// The expense step's plan of the year, shared by its planning
// (demo_despesa.cpp) and its writing (demo_despesa_grava.cpp).

#include "schema/demo/demo_modelo.h"

#include <map>

class Gravador;

namespace despesa {

inline constexpr int kFundo = 3;  // the entity that keeps the deliberate problems

struct Empenho {
    int ficha = 0;
    int codif = 0;
    QDate data;
    qint64 valor = 0;
    QString desdobro;
    QString subdesdobro;
    QString produ;
    int compra = -1;
    const RestoAPagar* resto = nullptr;
    int nempg = 0;
    int pkemp = 0;
    // What happens to it afterwards.
    qint64 liquidado = 0;
    qint64 pago = 0;
    qint64 anulado = 0;
    QDate ultimaLiquidacao{};
};

struct Movimento {  // annulment (negative) or reinforcement of a commitment
    int empenho;
    QDate data;
    qint64 valor;
    bool reforco;
    int pkemp = 0;
};

struct Liquidacao {
    int empenho;
    QDate data;
    qint64 valor;
    int numsub = 0;
    int numliq = 0;
    int notas = 1;
    qint64 estorno = 0;  // reversed before payment (pension fund only)
    QDate dataEstorno{};
};

struct Pagamento {
    int liquidacao;
    QDate data;
    qint64 valor;  // negative for a reversal
    const ContaBancaria* conta;
    int ordem;  // rows of one payment order share it
    int ordpgseq = 0;
};

class Execucao {
public:
    Execucao(Municipio& m, Aleatorio a) : m_(m), a_(a) {}

    void gera();
    void grava(Gravador& g);

private:
    // Planning
    void folhas();
    void compras();
    void ordinarios();
    void restos();
    void consignacoes();
    int empenha(int ficha, int codif, const QDate& data, qint64 valor, const QString& produ);
    void liquidaEPaga(int e, int parcelas, int porMilLiquidado);
    void paga(int l, const QDate& depois);
    int fornecedor(Natureza n);
    qint64 valorDe(Natureza n);
    QDate ate(const QDate& d, int dias) const { return std::min(d.addDays(dias), m_.ex.fim()); }
    void numera();
    // Writing
    void lanca(Fato f, const QDate& data, int ug, qint64 debito, qint64 credito, qint64 valor, int numero,
               int ref, int recurso = -1);

    Municipio& m_;
    Aleatorio a_;
    std::vector<Empenho> empenhos_;
    std::vector<Movimento> movimentos_;
    std::vector<Liquidacao> liquidacoes_;
    std::vector<Pagamento> pagamentos_;
    std::map<std::pair<int, int>, qint64> retencoes_;  // (entity, month) withheld from payrolls
};

}  // namespace despesa
