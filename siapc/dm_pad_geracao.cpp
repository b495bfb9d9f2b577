// The generation driver and the frame every PAD file is written in.

#include "app/configuracao.h"
#include "app/excecoes.h"
#include "db/erro_banco.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/arquivo_pad.h"
#include "siapc/dm_pad.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Items the entity kind 2 (a chamber) does not send.
bool soParaExecutivo(int item)
{
    return item == 3 || item == 4 || item == 20 || item == 21 || item == 22;
}

qint64 agoraMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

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

bool TdmPAD::verificaPrevisoes()
{
    dm.qrAux.abre(
        QStringLiteral("select coalesce(list(a.FICHA), 'X') as LISTA from RECDIS a left join PREREC b on "
                       "b.CODRE = a.CODRE left join RECALP c on c.FICHA = a.FICHA where a.FICHA < 7000 and "
                       "coalesce(b.CODRE, c.FICHA, 'X') = 'X' ") +
        FiltroPara(QStringLiteral("a")));
    const QString lista = dm.qrAux.eof() ? QString() : dm.qrAux.campo("LISTA").asString().trimmed();
    dm.qrAux.fecha();
    if (lista.isEmpty() || lista == QLatin1String("X"))
        return true;
    obs_->mensagem(
        Mensageiro::Icone::Informacao, kAtencao,
        QStringLiteral("As seguintes Fichas da Receita: ") + lista +
            QStringLiteral(" estão sem Previsão ou Alteração de Previsão Orçamentária. Favor informar "
                           "a Alteração de Previsão Orçamentária no módulo Contas!"));
    return false;
}

bool TdmPAD::verificaSequencial()
{
    QString filtro = FILTRO_EMPRESA;
    filtro.replace(QLatin1String("TABEMPRESA"), QLatin1String("condia_tce"));
    filtro.replace(QLatin1String("EMPRESA"), QLatin1String("UG"));
    dm.qrAux.abre(QStringLiteral("select distinct sequencia from condia_tce where seq_sagres is null ") +
                  filtro + QStringLiteral("and (DATAE <= '") + sDtFim + QStringLiteral("') "));
    const bool pendente = !dm.qrAux.eof();
    dm.qrAux.fecha();
    if (!pendente)
        return true;
    obs_->mensagem(Mensageiro::Icone::Informacao, kAtencao,
                   QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\rNo menu "
                                  "RELACIONAMENTO, clique no Botão \"Acerto Seq.Contábil\"!"));
    return false;
}

void TdmPAD::executaEscritores(const EntradaGeracao& e)
{
    for (int i = 0; i < kItensSiapc; ++i) {
        const Escritor& escritor = escritores_[static_cast<size_t>(i)];
        if (!e.marcados[static_cast<size_t>(i)] || !escritor)
            continue;
        if (soParaExecutivo(i) && TIPO_ENTIDADE == 2)
            continue;
        if ((i == 7 || i == 8) && e.bimestre != 6)
            continue;
        escritor();
    }
}

void TdmPAD::DefineEscritor(int item, Escritor escritor)
{
    escritores_.at(static_cast<size_t>(item)) = std::move(escritor);
}

void TdmPAD::GERA_PAD(ObservadorGeracao& obs)
{
    obs_ = &obs;
    const EntradaGeracao& e = entrada_;
    auto reinicia = [&] {
        obs.progressoArquivo(0, 0);
        obs.progressoGeral(0, 20);
        obs.textoStatus(QString());
        obs.emExecucao(false);
    };

    CriaLogErros();
    CaminhoTXTAnt += QLatin1Char('/');
    obs.escreveCaminho(ObservadorGeracao::CampoEntrada::CaminhoAnt, CaminhoTXTAnt);

    ARQUIVOEXPORTAR = false;
    obs.limpaStatus();
    obs.progressoArquivo(0, 0);
    obs.textoStatus(QString());
    obs.mostraImprimirErros(false);
    ErroNaGeracao = 0;
    Parar = false;
    obs.emExecucao(true);
    ResultadoGeracao = Resultado::Interrompido;
    zeros = QStringLiteral("000000");
    arquivosGerados_ = 0;
    obs.progressoGeral(0, 20);
    obs.processaEventos();

    try {
        if (Parar) {
            obs.mensagem(Mensageiro::Icone::Informacao, kAtencao, QStringLiteral("Operação Cancelada!!"));
            reinicia();
            return;
        }
        dm.qrAux.abre(QStringLiteral("select CODRE from RECORC_DEDUCOES where COD_TCE IS NULL"));
        const bool semCodigo = !dm.qrAux.eof();
        dm.qrAux.fecha();
        if (semCodigo)
            dm.qrAtualiza.executa(
                QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));

        mantemCodigosTribunal();

        if (e.porGrupo) {
            dm.qrAux.abre(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ") + FILTRO_EMPRESA);
            TIPO_ENTIDADE = dm.qrAux.eof() ? 0 : 1;
        } else {
            dm.qrAux.abre(QStringLiteral("select TIPO, EMPRESA from TABEMPRESA where EMPRESA = '%1' ")
                              .arg(e.entidade.trimmed().toLongLong()));
            TIPO_ENTIDADE = dm.qrAux.eof() ? 0 : static_cast<int>(dm.qrAux.campo("TIPO").asInteger());
        }
        dm.qrAux.fecha();

        if (!verificaPrevisoes()) {
            reinicia();
            return;
        }
        if (e.marcados[25]) {
            if (!verificaSequencial()) {
                reinicia();
                return;
            }
            ProximoArqCompl();
        }

        executaEscritores(e);
        FechaConjuntos();

        if (ErroNaGeracao == 1) {
            ResultadoGeracao = Resultado::ComErro;
            obs.mensagem(
                Mensageiro::Icone::Aviso, QStringLiteral("Resultado..."),
                QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
            obs.mostraImprimirErros(true);
        } else if (ARQUIVOEXPORTAR) {
            ResultadoGeracao = Resultado::Sucesso;
            obs.mensagem(Mensageiro::Icone::Informacao, QStringLiteral("Resultado..."),
                         QStringLiteral("Arquivos Gerados Com Sucesso!"));
            obs.mostraImprimirErros(false);
        } else {
            ResultadoGeracao = Resultado::NadaExportado;
            obs.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Resultado"),
                         QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
            obs.mostraImprimirErros(false);
        }
    } catch (const OperacaoCancelada&) {
        obs.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Gerando Arquivo"),
                     QStringLiteral("Operação Cancelada pelo Usuário!"));
    } catch (...) {
        reinicia();
        throw;
    }
    reinicia();
}

QString TdmPAD::cabecalho() const
{
    const QString fim = QString(sDtFim).remove(QLatin1Char('.'));
    return ZerosEsquerda(CNPJ, 14) + QStringLiteral("0101") + ANO + fim + fim +
           CompletaDireita(80, NOMEENTIDADE);
}

void TdmPAD::progresso()
{
    const qint64 agora = agoraMs();
    if (agora - ultimoProgresso_ < 40)
        return;
    ultimoProgresso_ = agora;
    obs_->progressoArquivo(vCount, 0);
    obs_->processaEventos();
}

void TdmPAD::Emissor::escreve(LinhaPAD& linha)
{
    linha << QLatin1StringView("\r\n");
    saida_.escreve(linha.texto());
    ++dm_.vCount;
    if (dm_.vCount >= proximaVerificacao_) {
        proximaVerificacao_ = dm_.vCount + 1024;
        dm_.progresso();
    }
}

void TdmPAD::EscreveArquivoCom(const ArquivoPAD& arquivo, const std::function<void(Emissor&)>& corpo)
{
    const QString nome = QString::fromLatin1(arquivo.nome);
    const QString caminho = CaminhoTXT + nome;
    obs_->adicionaStatus(nome);
    obs_->processaEventos();
    errosNoArquivo_ = false;
    SaidaTexto saida(caminho);
    obs_->textoStatus(QString::fromUtf8(arquivo.legenda));
    vCount = 0;
    saida.escreve(cabecalho() + QStringLiteral("\r\n"));
    Emissor emissor(*this, saida);
    corpo(emissor);
    ObservadorGeracao::Estado estado = ObservadorGeracao::Estado::Gerado;
    if (vCount == 0) {
        estado = ObservadorGeracao::Estado::SemDados;
    } else {
        ARQUIVOEXPORTAR = true;
        if (errosNoArquivo_)
            estado = ObservadorGeracao::Estado::ComErro;
    }
    obs_->progressoArquivo(vCount, vCount);
    obs_->progressoGeral(++arquivosGerados_, 20);
    saida.escreve(QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(vCount), 10));
    saida.conclui();

    if (estado == ObservadorGeracao::Estado::SemDados) {
        obs_->completaStatus(nome, estado, 0, {}, {}, {});
    } else {
        const QFileInfo info(caminho);
        const QString tamanho = info.exists()
                                    ? QString::number(std::round(info.size() / 1024.0 * 100) / 100, 'f', 2)
                                    : QStringLiteral("1");
        obs_->completaStatus(nome, estado, static_cast<int>(saida.linhas()),
                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                             tamanho + QStringLiteral(" Kb"), caminho);
    }
    obs_->processaEventos();
    if (Parar)
        throw OperacaoCancelada();
}

void TdmPAD::EscreveArquivo(const ArquivoPAD& arquivo, const QString& sql, const FazLinha& faz)
{
    EscreveArquivoCom(arquivo, [&](Emissor& emissor) {
        Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
        q.abre(sql);
        LinhaPAD linha;
        for (; !q.eof(); q.proximo()) {
            linha.limpa();
            faz(q, linha);
            emissor.escreve(linha);
        }
    });
}
