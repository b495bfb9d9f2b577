// The SIAPC generation driver: the maintenance before a run, the ticked
// writers of the item table in order, and the outcome.

#include "base/erro.h"
#include "db/erro_banco.h"
#include "db/tdm.h"
#include "siapc/dm_pad.h"
#include "siapc/escrita_pad.h"

#include <vector>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Saves every entity's locks, clears them, and puts them back when it goes
// out of scope, whatever happened in between.
class TravasSalvas {
public:
    explicit TravasSalvas(Tdm& dm) : dm_(dm)
    {
        Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
        q.abre(QStringLiteral(
            "SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE  COALESCE(INCORPORADO,'N')<>'S'"));
        for (; !q.eof(); q.proximo())
            salvas_.push_back({q.campo("EMPRESA").asString().trimmed(), q.campo("TRAVA").asString(),
                               q.campo("TRAVADIARIO").asString()});
        q.fecha();
        for (const Trava& t : salvas_) {
            dm.LiberaTrava(QStringLiteral("TDO"), t.empresa);
            dm.LiberaTrava(QStringLiteral("TRA"), t.empresa);
        }
    }
    ~TravasSalvas()
    {
        try {
            restaura();
        } catch (...) {
            // Already unwinding from another error, which is the one to report.
        }
    }
    void restaura()
    {
        std::vector<Trava> pendentes;
        std::swap(pendentes, salvas_);
        Consulta q(dm_.Conexao, QStringLiteral("cdsAux"));
        q.abre(QStringLiteral(
            "SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE  COALESCE(INCORPORADO,'N')<>'S'"));
        QStringList ainda;
        for (; !q.eof(); q.proximo())
            ainda << q.campo("EMPRESA").asString().trimmed();
        q.fecha();
        for (const Trava& t : pendentes) {
            if (!ainda.contains(t.empresa))
                continue;
            dm_.RestauraTrava(QStringLiteral("TDO"), t.empresa, t.travaDiario);
            dm_.RestauraTrava(QStringLiteral("TRA"), t.empresa, t.trava);
        }
    }

private:
    struct Trava {
        QString empresa, trava, travaDiario;
    };
    Tdm& dm_;
    std::vector<Trava> salvas_;
};

}  // namespace

void TdmPAD::mantemCodigosTribunal()
{
    dm.qrAux.abre(QStringLiteral("select CODAUDESP from TABEMPRESA where CODAUDESP IS NULL"));
    const bool faltam = !dm.qrAux.eof();
    dm.qrAux.fecha();
    if (!faltam)
        return;
    TravasSalvas travas(dm);
    try {
        dm.qrAtualiza.executa(
            QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
    } catch (const ErroBanco&) {
        // A failed update leaves the codes missing; the run goes on without them.
    }
    travas.restaura();
}

bool TdmPAD::verificaPrevisoes(ObservadorGeracao& obs)
{
    dm.qrAux.abre(
        QStringLiteral("select coalesce(list(a.FICHA), 'X') as LISTA from RECDIS a left join PREREC b on "
                       "b.CODRE = a.CODRE left join RECALP c on c.FICHA = a.FICHA where a.FICHA < 7000 and "
                       "coalesce(b.CODRE, c.FICHA, 'X') = 'X' ") +
        contexto_.FiltroPara(QStringLiteral("a")));
    const QString lista = dm.qrAux.eof() ? QString() : dm.qrAux.campo("LISTA").asString().trimmed();
    dm.qrAux.fecha();
    if (lista.isEmpty() || lista == QLatin1String("X"))
        return true;
    obs.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                 QStringLiteral("As seguintes Fichas da Receita: ") + lista +
                     QStringLiteral(" estão sem Previsão ou Alteração de Previsão Orçamentária. Favor informar "
                                    "a Alteração de Previsão Orçamentária no módulo Contas!"));
    return false;
}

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
        EscritaPAD escrita(itens[i], contexto_, quadro, log_, dm.Conexao);
        escritores_[i](contexto_, escrita);
    }
}

void TdmPAD::GERA_PAD(ObservadorGeracao& obs)
{
    auto reinicia = [&](Resultado r) {
        resultado_ = r;
        obs.progressoArquivo(0, 0);
        obs.progressoGeral(0, 0);
        obs.textoStatus(QString());
        obs.fimGeracao(r);
    };

    // Two runs into one folder would leave it mixing two bimesters.
    const std::unique_ptr<QLockFile> travaPasta = TravaPastaSaida(contexto_.CaminhoTXT);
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
        if (semCodigo)
            dm.qrAtualiza.executa(
                QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));

        mantemCodigosTribunal();

        if (!verificaPrevisoes(obs)) {
            reinicia(Resultado::Interrompido);
            return;
        }
        const auto checklist = ChecklistSiapc();
        bool diario = false;
        for (size_t i = 0; i < checklist.size(); ++i)
            diario |= checklist[i].tem(Diario) && entrada_.marcados[i];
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

        Resultado r;
        if (!log_.vazio()) {
            r = Resultado::ComErro;
            obs.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Resultado..."),
                         QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        } else if (quadro.algumExportado()) {
            r = Resultado::Sucesso;
            obs.mensagem(Mensageiro::Icone::Informacao, QStringLiteral("Resultado..."),
                         QStringLiteral("Arquivos Gerados Com Sucesso!"));
        } else {
            r = Resultado::NadaExportado;
            obs.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Resultado"),
                         QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
        }
        reinicia(r);
    } catch (const OperacaoCancelada&) {
        obs.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Gerando Arquivo"),
                     QStringLiteral("Operação Cancelada pelo Usuário!"));
        reinicia(Resultado::Interrompido);
    } catch (...) {
        reinicia(Resultado::Interrompido);
        throw;
    }
}
