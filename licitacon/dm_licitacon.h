#pragma once

#include "geracao/log_erros.h"
#include "geracao/observador.h"
#include "geracao/quadro.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/itens_licitacon.h"

#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <vector>

class Tdm;
class EscritaLC;

// What the generation window (or the command line) hands to a run.
struct EntradaLicitacon {
    QString dataFim;        // dd/mm/yyyy
    bool porGrupo = false;  // "GRUPO DE ENTIDADE" instead of "ENTIDADE"
    QString entidade;       // entity code as typed
    QString grupo;          // group code as typed
    QString caminho;        // output folder as typed
    // By position in ItensLicitacon(); all by default.
    std::array<bool, kItensLicitacon> marcados = todos();
    // A delivery (every file) ends by marking what the court now has as
    // sent; a partial run marks nothing.
    bool marcaEnviados = true;

    // Only the items named by marca() are written, and nothing is marked.
    void nenhum()
    {
        marcados.fill(false);
        marcaEnviados = false;
    }
    bool marca(QStringView item, bool marcado = true);
    static std::array<bool, kItensLicitacon> todos()
    {
        std::array<bool, kItensLicitacon> a;
        a.fill(true);
        return a;
    }
};

// The LICITACON data module: the driver that checks the inputs, fixes the run
// context, runs the writers of the item table and marks what the court now
// has as sent; and the run's error log.
class TdmLicitacon {
public:
    using Resultado = ObservadorGeracao::Resultado;
    using Escritor = std::function<void(const ContextoLicitacon&, EscritaLC&)>;

    // pastaLog: where LOG_ERROS_TRCERS.XML is saved (the program's folder).
    TdmLicitacon(Tdm& dm, QString pastaLog);
    ~TdmLicitacon();
    TdmLicitacon(const TdmLicitacon&) = delete;
    TdmLicitacon& operator=(const TdmLicitacon&) = delete;

    // Reads TCERS_PARAM: the first procurement year reported (LICANO).
    void CarregaParametros();
    const QString& AnoInicialLC() const { return anoInicial_; }

    // One run: checks, context, the writers in order, the marking (full
    // runs only) and the outcome. Database and file errors leave it (after
    // the observer heard the run end) for the global handler.
    void GERA_LICITACON(const EntradaLicitacon& entrada, ObservadorGeracao& obs);

    // The group's entity filter "(TABELAEMPRESA=1 OR TABELAEMPRESA=3)", empty
    // when the group has no entity (or the code is no number).
    QString ACHA_GRUPO(const QString& tabela, const QString& grupo);

    // Marks the procurements and contracts closed up to the end date as sent,
    // both in one transaction. A failure marks nothing, tells the user and
    // ends the run as cancelled.
    void MARCA_ENVIADOS(ObservadorGeracao& obs);

    const ContextoLicitacon& contexto() const { return contexto_; }
    const LogErros& log() const { return log_; }
    Resultado resultado() const { return resultado_; }
    // The run ended because the sent marks could not be written.
    bool falhouMarcacao() const { return falhouMarcacao_; }

    // "Cancelar": the run stops once the file being written is complete.
    void pedeParada() { Parar = true; }

    // Replaces the writer of an item (tests); an empty one skips the item.
    void DefineEscritor(QStringView item, Escritor escritor);
    // Where files go instead of the output folder (tests).
    void setAbreDestino(QuadroGeracao::AbreDestino abre) { abreDestino_ = std::move(abre); }

    Tdm& dm;

private:
    bool prepara(const EntradaLicitacon& e, ObservadorGeracao& obs);
    bool identificaEntidade(const EntradaLicitacon& e, ObservadorGeracao& obs);
    void executaEscritores(QuadroGeracao& quadro);

    QString pastaLog_;
    QString anoInicial_ = QStringLiteral("1899");
    ContextoLicitacon contexto_;
    EntradaLicitacon entrada_;
    std::vector<Escritor> escritores_;  // by position in ItensLicitacon()
    LogErros log_{500, 1024};
    QuadroGeracao::AbreDestino abreDestino_;
    std::atomic_bool Parar{false};
    Resultado resultado_ = Resultado::Interrompido;
    bool falhouMarcacao_ = false;
};
