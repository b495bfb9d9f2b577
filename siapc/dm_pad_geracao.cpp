// The SIAPC generation driver: the maintenance before a run, the ticked
// writers of the item table in order, and the outcome.

#include "base/erro.h"
#include "db/erro_banco.h"
#include "db/tdm.h"
#include "db/transacao.h"
#include "siapc/dm_pad.h"
#include "siapc/escrita_pad.h"

#include <vector>

namespace {

// Caption shared by every warning this driver shows.
const QString kAtencao = QStringLiteral("Atenção");

// One entity's saved lock values: trava is put back as the "TRA" lock and travaDiario as the "TDO"
// lock.
struct Trava {
    QString empresa, trava, travaDiario;
};

// Entities not marked incorporated. Both liberaTravas and restauraTravas read this list, so a
// restore only reaches entities the second read still returns.
const QString kSqlTravas = QStringLiteral(
    "SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE  COALESCE(INCORPORADO,'N')<>'S'");

// Saves every entity's locks and clears them; emUso names the entity being
// cleared, for the message when another user holds its row.
std::vector<Trava> liberaTravas(Tdm& dm, QString& emUso)
{
    // All rows are collected and the query closed before the first LiberaTrava call.
    std::vector<Trava> salvas;
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    q.abre(kSqlTravas);
    for (; !q.eof(); q.proximo())
        salvas.push_back({q.campo("EMPRESA").asString().trimmed(), q.campo("TRAVA").asString(),
                          q.campo("TRAVADIARIO").asString()});
    q.fecha();
    for (const Trava& t : salvas) {
        // Set before each pair of calls, so when a call throws, emUso names the entity whose locks
        // were being cleared.
        emUso = t.empresa;
        dm.LiberaTrava(QStringLiteral("TDO"), t.empresa);
        dm.LiberaTrava(QStringLiteral("TRA"), t.empresa);
    }
    return salvas;
}

// Puts the saved locks back on the entities that are still there.
void restauraTravas(Tdm& dm, const std::vector<Trava>& salvas, QString& emUso)
{
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    q.abre(kSqlTravas);
    QStringList ainda;
    for (; !q.eof(); q.proximo())
        ainda << q.campo("EMPRESA").asString().trimmed();
    q.fecha();
    // An entity missing from the second read, for example one marked incorporated in between, gets
    // no restore call and its saved values are dropped.
    for (const Trava& t : salvas) {
        if (!ainda.contains(t.empresa))
            continue;
        emUso = t.empresa;
        dm.RestauraTrava(QStringLiteral("TDO"), t.empresa, t.travaDiario);
        dm.RestauraTrava(QStringLiteral("TRA"), t.empresa, t.trava);
    }
}

}  // namespace

// Returns true when no entity lacks CODAUDESP or when the whole transaction commits. Returns false
// only on a lock conflict, after showing a message. Any other ErroBanco from outside the update
// propagates.
bool TdmPAD::mantemCodigosTribunal(ObservadorGeracao& obs)
{
    // A cheap existence check first, so the lock-clearing transaction runs only when some entity
    // lacks a code.
    dm.qrAux.abre(QStringLiteral("select CODAUDESP from TABEMPRESA where CODAUDESP IS NULL"));
    const bool faltam = !dm.qrAux.eof();
    dm.qrAux.fecha();
    if (!faltam)
        return true;
    // Clearing the locks, the update and putting the locks back commit as one:
    // no other user ever sees an entity unlocked, and a kill, a crash or a
    // lost connection in between rolls all of it back.
    QString emUso;
    try {
        TransacaoGuarda transacao(dm.Conexao, esperaTrava_);
        const std::vector<Trava> salvas = liberaTravas(dm, emUso);
        try {
            // The rows this update changes: the entities without a code.
            dm.qrAux.abre(
                QStringLiteral("select list(EMPRESA, ', ') as L from TABEMPRESA where CODAUDESP IS NULL"));
            // list() returns one aggregate row, so emUso becomes the names of all entities the
            // update touches, e.g. two entities give both names joined by ", ". A conflict on the
            // update then names every one of them.
            emUso = dm.qrAux.eof() ? QString() : dm.qrAux.campo("L").asString().trimmed();
            dm.qrAux.fecha();
            dm.qrAtualiza.executa(
                QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
        } catch (const ErroBanco& e) {
            // A conflict is rethrown to the outer catch, which shows the message. The transaction
            // is never confirmed, so the cleared locks are not committed.
            if (e.conflitoDeTrava())
                throw;
            // Any other failure leaves the codes missing; the run goes on without them.
        }
        // Also runs after a swallowed update failure, so the locks come back even when the codes
        // stay missing.
        restauraTravas(dm, salvas, emUso);
        transacao.confirma();
    } catch (const ErroBanco& e) {
        // Only lock conflicts become a message; every other database error reaches GERA_PAD's
        // catch-all.
        if (!e.conflitoDeTrava())
            throw;
        obs.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                     QStringLiteral("A Entidade %1 está em uso por outro usuário. Os códigos do Tribunal não "
                                    "foram atualizados; tente novamente em alguns instantes.")
                         .arg(emUso));
        return false;
    }
    return true;
}

// Lists revenue slips below 7000 in RECDIS that have neither a PREREC row by CODRE nor a RECALP
// row by FICHA, narrowed by the context's filter. coalesce makes an empty list read as "X".
bool TdmPAD::verificaPrevisoes(ObservadorGeracao& obs)
{
    dm.qrAux.abre(
        QStringLiteral("select coalesce(list(a.FICHA), 'X') as LISTA from RECDIS a left join PREREC b on "
                       "b.CODRE = a.CODRE left join RECALP c on c.FICHA = a.FICHA where a.FICHA < 7000 and "
                       "coalesce(b.CODRE, c.FICHA, 'X') = 'X' ") +
        contexto_.FiltroPara(QStringLiteral("a")));
    const QString lista = dm.qrAux.eof() ? QString() : dm.qrAux.campo("LISTA").asString().trimmed();
    dm.qrAux.fecha();
    // Both an empty result and the "X" marker mean no slip is missing a forecast.
    if (lista.isEmpty() || lista == QLatin1String("X"))
        return true;
    obs.mensagem(
        Mensageiro::Icone::Informacao, kAtencao,
        QStringLiteral("As seguintes Fichas da Receita: ") + lista +
            QStringLiteral(" estão sem Previsão ou Alteração de Previsão Orçamentária. Favor informar "
                           "a Alteração de Previsão Orçamentária no módulo Contas!"));
    return false;
}

// Any condia_tce row of the filtered UG dated up to sDtFim with a null seq_sagres blocks the run.
bool TdmPAD::verificaSequencial(ObservadorGeracao& obs)
{
    dm.qrAux.abre(QStringLiteral("select distinct sequencia from condia_tce where seq_sagres is null ") +
                  contexto_.FiltroPara(QStringLiteral("condia_tce"), QStringLiteral("UG")) +
                  QStringLiteral("and (DATAE <= '") + contexto_.sDtFim + QStringLiteral("') "));
    const bool pendente = !dm.qrAux.eof();
    dm.qrAux.fecha();
    if (!pendente)
        return true;
    obs.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                 QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\rNo menu "
                                "RELACIONAMENTO, clique no Botão \"Acerto Seq.Contábil\"!"));
    return false;
}

// Checks run in this order: a writer must exist. A ComDiario item follows the journal's tick
// instead of its own and returns before the entity-type and bimester checks apply. SoExecutivo
// items are skipped when TIPO_ENTIDADE is 2, and SoSextoBimestre items run only when bimestre is
// 6.
bool TdmPAD::deveGerar(size_t i) const
{
    const auto itens = ItensSiapc();
    const ItemSiapc& item = itens[i];
    if (!escritores_[i])
        return false;
    if (item.tem(ComDiario)) {
        // After the journal, when the journal is ticked.
        for (size_t j = 0; j < static_cast<size_t>(kItensChecklist); ++j)
            if (itens[j].tem(Diario) && entrada_.marcados[j])
                return true;
        return false;
    }
    if (!entrada_.marcados[i])
        return false;
    if (item.tem(SoExecutivo) && contexto_.TIPO_ENTIDADE == 2)
        return false;
    if (item.tem(SoSextoBimestre) && contexto_.bimestre != 6)
        return false;
    return true;
}

// Uses the same predicate as executaEscritores, so the total shown matches the number of writers
// run.
int TdmPAD::arquivosAGerar() const
{
    int n = 0;
    for (size_t i = 0; i < ItensSiapc().size(); ++i)
        n += deveGerar(i) ? 1 : 0;
    return n;
}

void TdmPAD::executaEscritores(QuadroGeracao& quadro)
{
    const auto itens = ItensSiapc();
    for (size_t i = 0; i < itens.size(); ++i) {
        if (!deveGerar(i))
            continue;
        // Each writer gets a fresh EscritaPAD bound to its own item, so the file name and header
        // flavour follow the item.
        EscritaPAD escrita(itens[i], contexto_, quadro, log_, dm.Conexao);
        escritores_[i](contexto_, escrita);
    }
}

void TdmPAD::GERA_PAD(ObservadorGeracao& obs)
{
    // Every exit after the folder lock passes through here: it stores the result, zeroes both
    // progress bars, clears the status and reports fimGeracao.
    auto reinicia = [&](Resultado r) {
        resultado_ = r;
        obs.progressoArquivo(0, 0);
        obs.progressoGeral(0, 0);
        obs.textoStatus(QString());
        obs.fimGeracao(r);
    };

    // Two runs into one folder would leave it mixing two bimesters.
    const std::unique_ptr<QLockFile> travaPasta = TravaPastaSaida(contexto_.CaminhoTXT);
    // A refused folder returns before inicioGeracao, so no fimGeracao is sent for it.
    if (!travaPasta) {
        resultado_ = Resultado::Interrompido;
        obs.entradaRecusada(ObservadorGeracao::CampoEntrada::Caminho, MensagemPastaEmUso());
        return;
    }
    log_.cria();
    log_.salva(pastaLog_ + QStringLiteral("LOG_ERROS_TRCERS.XML"));
    obs.caminhoNormalizado(ObservadorGeracao::CampoEntrada::CaminhoAnt, contexto_.CaminhoTXTAnt);

    obs.inicioGeracao();
    obs.progressoArquivo(0, 0);
    obs.textoStatus(QString());
    Parar = false;
    resultado_ = Resultado::Interrompido;
    // The frame shares the Parar flag, so a stop set by the interface is seen through pararPedido.
    QuadroGeracao quadro(obs, Parar);
    quadro.definePasta(contexto_.CaminhoTXT);
    if (abreDestino_)
        quadro.setAbreDestino(abreDestino_);
    obs.processaEventos();

    try {
        if (quadro.pararPedido()) {
            obs.mensagem(Mensageiro::Icone::Informacao, kAtencao, QStringLiteral("Operação Cancelada!!"));
            reinicia(Resultado::Interrompido);
            return;
        }
        dm.qrAux.abre(QStringLiteral("select CODRE from RECORC_DEDUCOES where COD_TCE IS NULL"));
        const bool semCodigo = !dm.qrAux.eof();
        dm.qrAux.fecha();
        // A deduction without a court code gets CODRE with a leading '9', e.g. CODRE 123 becomes
        // 9123.
        if (semCodigo)
            dm.qrAtualiza.executa(
                QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));

        // The code upkeep runs before the forecast check. A refusal from either one ends the run
        // with no file written.
        if (!mantemCodigosTribunal(obs)) {
            reinicia(Resultado::Interrompido);
            return;
        }

        if (!verificaPrevisoes(obs)) {
            reinicia(Resultado::Interrompido);
            return;
        }
        const auto checklist = ChecklistSiapc();
        bool diario = false;
        for (size_t i = 0; i < checklist.size(); ++i)
            diario |= checklist[i].tem(Diario) && entrada_.marcados[i];
        // The sequence check and ProximoArqCompl run only when some ticked checklist item is the
        // journal.
        if (diario) {
            if (!verificaSequencial(obs)) {
                reinicia(Resultado::Interrompido);
                return;
            }
            ProximoArqCompl();
        }

        quadro.inicia(arquivosAGerar());
        obs.progressoGeral(0, arquivosAGerar());
        executaEscritores(quadro);
        FechaConjuntos();

        // The outcome comes from whether the error log has rows and whether any file was exported.
        reinicia(AnunciaResultado(obs, !log_.vazio(), quadro.algumExportado()));
    } catch (const OperacaoCancelada&) {
        AnunciaCancelamento(obs);
        reinicia(Resultado::Interrompido);
    } catch (...) {
        reinicia(Resultado::Interrompido);
        throw;
    }
}
