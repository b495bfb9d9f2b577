#pragma once

#include "geracao/log_erros.h"
#include "geracao/observador.h"
#include "geracao/quadro.h"
#include "siapc/contexto_siapc.h"
#include "siapc/itens_siapc.h"

#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <vector>

class Tdm;
class EscritaPAD;

// What the generation window (or the command line) hands to a run.
struct EntradaGeracao {
    std::array<bool, kItensChecklist> marcados{};  // by position in ChecklistSiapc()
    int bimestre = 0;          // 1..6; 0 = none chosen
    bool porGrupo = false;     // "GRUPO DE ENTIDADE" instead of "ENTIDADE"
    QString entidade;          // entity code as typed
    QString grupo;             // group code as typed
    QString caminho;           // output folder as typed
    QString caminhoAnt;        // folder of last December's files as typed
    QString dataIni, dataFim;  // dd/mm/yyyy

    // Ticks the item of that name; false when there is none.
    bool marca(QStringView item, bool marcado = true);
};

// The SIAPC data module: the preparation that fixes the run context, the
// driver that runs the ticked writers of the item table, and the error log.
class TdmPAD {
public:
    enum class Preparo { EntradaInvalida, ErrosNosDados, Pronto };
    using Resultado = ObservadorGeracao::Resultado;
    using Escritor = std::function<void(const ContextoSiapc&, EscritaPAD&)>;

    // pastaLog: where LOG_ERROS_TRCERS.XML is saved (the program's folder).
    TdmPAD(Tdm& dm, QString pastaLog);
    ~TdmPAD();
    TdmPAD(const TdmPAD&) = delete;
    TdmPAD& operator=(const TdmPAD&) = delete;

    // Reads TCERS_PARAM (defaults when the table is empty).
    void CarregaParametros();
    const ParametrosSiapc& parametros() const { return parametros_; }

    // Checks the inputs, fixes the run context and runs the data pre-check.
    Preparo TEM_ERRO(const EntradaGeracao& entrada, ObservadorGeracao& obs);
    // Runs the generation prepared by TEM_ERRO. Database and file errors
    // leave it (after the observer heard the run end) for the global handler.
    void GERA_PAD(ObservadorGeracao& obs);

    // The group's entities as "(prefixEMPRESA=1 OR prefixEMPRESA=4)", or
    // empty when it has none.
    static QString MontaFiltroGrupo(const QString& prefixo, const QList<qint64>& empresas);
    QList<qint64> EmpresasDoGrupo(qint64 grupo);
    void ProximoArqCompl();
    void FechaConjuntos();

    const ContextoSiapc& contexto() const { return contexto_; }
    const LogErros& log() const { return log_; }
    Resultado resultado() const { return resultado_; }

    // "Cancelar": the run stops once the file being written is complete.
    void pedeParada() { Parar = true; }

    // Replaces the writer of an item (tests); an empty one skips the item.
    void DefineEscritor(QStringView item, Escritor escritor);
    // Where files go instead of the output folder (tests).
    void setAbreDestino(QuadroGeracao::AbreDestino abre) { abreDestino_ = std::move(abre); }

    Tdm& dm;

private:
    Preparo recusa(ObservadorGeracao& obs, ObservadorGeracao::CampoEntrada campo, const QString& texto);
    bool identificaEntidade(const EntradaGeracao& e, ObservadorGeracao& obs);
    Preparo preCheca(ObservadorGeracao& obs);
    void executaEscritores(QuadroGeracao& quadro);
    int arquivosAGerar() const;
    bool deveGerar(size_t i) const;
    void mantemCodigosTribunal();
    bool verificaPrevisoes(ObservadorGeracao& obs);
    bool verificaSequencial(ObservadorGeracao& obs);

    QString pastaLog_;
    ParametrosSiapc parametros_;
    ContextoSiapc contexto_;
    EntradaGeracao entrada_;
    std::vector<Escritor> escritores_;  // by position in ItensSiapc()
    LogErros log_{60, 256};
    QuadroGeracao::AbreDestino abreDestino_;
    std::atomic_bool Parar{false};
    Resultado resultado_ = Resultado::Interrompido;
};
