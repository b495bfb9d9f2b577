#pragma once

// What the two revenue files (BAL_REC and RECEITA) share: the level rule of
// the revenue chart, the ficha that gives an analytic code its budget unit
// and resource, the deduction tree of RECEITA_NIVEL_DEDUCOES_TCE and the
// amounts summed along the code hierarchy.
//
// The amounts are read once, already added up per code by the server, and
// then summed per prefix of the level rule in memory: a chart row of level n
// reads the sum of every code sharing its first L(n) characters from a hash
// table instead of scanning the postings again. Amounts stay exact at the
// scale the database gives them (2, 4 or any) through every sum and are
// rounded to cents only when a field is written.

#include "format/decimal.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Conexao;
class Campo;

namespace receita {

constexpr int kNiveis = 11;
// The code of the root of the deduction tree.
inline const QString kRaizDeducoes = QStringLiteral("90000.00.00.00.00.00.00");
inline const QString kNomeRaizDeducoes = QStringLiteral("(R) DEDUCOES DA RECEITA");

// Characters of the code a row of level n is matched on: 1, 2, 3, 4, 7, 10,
// 13, 16, 19, 22 for levels 1 to 10; 0 for level 11 (the whole code); -1 for
// a level outside 1 to 11 (the row matches nothing).
int PrefixoNivel(int nivel);
bool NivelValido(const std::optional<int>& nivel);

// The key a code is matched on at a level: its first L(n) characters (the
// whole code at level 11) without trailing blanks, as the database compares
// texts.
QString ChaveNivel(const QString& codigo, int nivel);

// An amount exactly as stored, at its column's scale; a NULL reads as 0.
Decimal ValorExato(const Campo& valor);
// Amount with the sign in the first position: 13 digits when 0 or more,
// "-" and 12 digits when negative. The sign is the exact value's, so an
// amount below half a cent is written "-" and twelve zeros.
QString CampoMontante(const Decimal& valor);
// Digits only (cents, rounded half away from zero), no sign, zero-filled to n.
QString CampoAbsoluto(const Decimal& valor, int n);
// The court's three-digit deduction code of a deduction's reference code.
QString CodigoDeducaoTce(const QString& codreRef);

// Trailing blanks dropped, as the database ignores them in comparisons.
QString SemBrancosFinais(const QString& texto);

// A row of the revenue chart (RECTAB).
struct Rubrica {
    QString codre;
    std::optional<QString> nomre, tipo;
    std::optional<int> nivel;
    bool valido = false;
    bool analitica() const { return tipo && *tipo == QLatin1String("A"); }
};
// Every row of the chart, deduction codes (9...) included.
std::vector<Rubrica> LePlano(Conexao& conexao);

// Chart rows by '9' followed by their code: how a deduction code finds the
// chart row of the code it deducts.
class PlanoPorDeducao {
public:
    explicit PlanoPorDeducao(const std::vector<Rubrica>& plano);
    const Rubrica* busca(const QString& codigoDeducao) const;

private:
    QHash<QString, const Rubrica*> porCodigo_;
};

// Budget unit and resource of a ficha as the files write them: the resource
// is the third character of the link group followed by the link code (mode
// "V") or the source code (any other mode).
struct DadosFicha {
    std::optional<QString> uniorcam, recurso;
};
// The SQL expression of the resource code over the RECDIS alias.
QString ExpressaoRecurso(const QString& tipoSiapc, const QString& alias);

// The budget unit and resource of an analytic chart row: those of the first
// ficha (lowest entity, then lowest ficha) of the chosen entities whose code
// shares the row's level prefix; "0000" when there is none, or for a
// synthetic row. Taking the chosen entities' ficha keeps two entities that
// share a revenue code apart.
class FichasPorNivel {
public:
    FichasPorNivel(Conexao& conexao, const QString& tipoSiapc, const QString& filtroX);
    // {UNIORCAM, RECURSO_VINCULADO} of the chart row.
    std::pair<QString, QString> unidadeRecurso(const Rubrica& r) const;

private:
    std::array<QHash<QString, DadosFicha>, kNiveis> porNivel_;
};

// Amounts per code, with the totals of every prefix of the level rule.
class SomasPorNivel {
public:
    explicit SomasPorNivel(int colunas) : colunas_(colunas) {}
    void soma(const QString& codigo, int coluna, const Decimal& valor);
    // Builds the prefix totals; call once after the last soma().
    void fecha();
    // The amount summed over the codes sharing the prefix of a chart row of
    // that level; 0 when none does or the level is outside 1 to 11.
    Decimal valor(const QString& codigo, const std::optional<int>& nivel, int coluna) const;

    // Reads "CODIGO, [COLUNA,] VALOR" rows of an aggregate statement; the
    // COLUNA (1-based, e.g. a month) is mapped through coluna().
    void le(Conexao& conexao, const QString& sql, const std::function<int(int)>& coluna);

private:
    int colunas_;
    QHash<QString, std::vector<Decimal>> porCodigo_;
    std::array<QHash<QString, std::vector<Decimal>>, kNiveis> porNivel_;
};

// One row of RECEITA_NIVEL_DEDUCOES_TCE joined to the deduction's ficha.
struct LinhaDeducao {
    int numero = 0;  // the ficha
    std::array<std::optional<QString>, kNiveis> n, nome;
    std::optional<QString> codreRef;
    Decimal mes, orcadaInicial, orcadaAtual;
    std::array<Decimal, 12> prevInicial{}, prevAlt{};
    DadosFicha ficha;
};
// The procedure called for the period (dates as 'dd.mm.yyyy'), restricted by
// filtroRecdis (the entity filter over alias RECDIS, or empty).
std::vector<LinhaDeducao> LeDeducoes(Conexao& conexao, const QString& dataInicial, const QString& dataFinal,
                                     const QString& tipoSiapc, const QString& filtroRecdis);

// A node of the deduction tree for the level-k column of a procedure row:
// its code, and the reference code, budget unit and resource that tell its
// lines apart (the deduction's own for an analytic chart row, "0"/"0000"
// otherwise).
struct NoDeducao {
    QString codre, codreRef, uniorcam, recurso;
    const Rubrica* rubrica = nullptr;
};
// The node of level k (0-based) of a row, when the row reaches that level
// and the chart has its code.
std::optional<NoDeducao> NoDoNivel(const LinhaDeducao& l, int k, const PlanoPorDeducao& plano);

// Ordering of texts as the database sorts them (Windows-1252 bytes, blanks
// padding the shorter), NULL first.
int ComparaTexto(const std::optional<QString>& a, const std::optional<QString>& b);
int ComparaTexto(const QString& a, const QString& b);

}  // namespace receita
