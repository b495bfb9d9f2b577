/*
 * Drives one LICITACON run. prepara checks the typed inputs in order and fixes the run context,
 * and identificaEntidade turns the entity or group code into the SQL entity filter and the
 * header's CNPJ and name. GERA_LICITACON then opens a QuadroGeracao, runs the writer of each
 * marked item in table order and, on a full run, marks the sent rows through MARCA_ENVIADOS. The
 * observer always hears fimGeracao, whether the run succeeds, is cancelled or throws. contexto_,
 * entrada_, log_ and Parar are shared by every step of a run and reset at its start.
 */
#include "licitacon/dm_licitacon.h"

#include "base/erro.h"
#include "db/erro_banco.h"
#include "db/tdm.h"
#include "db/transacao.h"
#include "format/funcoes.h"
#include "format/versao_licitacon.h"
#include "geracao/filtro_empresa.h"
#include "licitacon/escrita_lc.h"

#include <stdexcept>

namespace {

using CampoEnt = ObservadorGeracao::CampoEntrada;
const QString kAtencao = QStringLiteral("Atenção");

// Strips '.', '-' and '/' from CGC, so CNPJ comes back as digits only.
const QString kSqlIdentidade =
    QStringLiteral("select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");

// The folder as typed, less a final separator.
QString normalizaPasta(const QString& texto)
{
    // Removes just one trailing separator: "C:\saida\" becomes "C:\saida", and prepara adds '/'
    // back later.
    if (texto.endsWith(QLatin1Char('\\')) || texto.endsWith(QLatin1Char('/')))
        return texto.left(texto.size() - 1);
    return texto.trimmed();
}

}  // namespace

// An item name missing from the table answers false and leaves marcados as it was.
bool EntradaLicitacon::marca(QStringView item, bool marcado)
{
    const int i = IndiceItemLicitacon(item);
    if (i < 0)
        return false;
    marcados[static_cast<size_t>(i)] = marcado;
    return true;
}

// One slot per table item, by position. An item with no writer gets an empty function, which
// executaEscritores and the file count both skip.
TdmLicitacon::TdmLicitacon(Tdm& dm_, QString pastaLog) : dm(dm_), pastaLog_(std::move(pastaLog))
{
    for (const ItemLicitacon& item : ItensLicitacon())
        escritores_.push_back(item.escritor ? Escritor(item.escritor) : Escritor());
}

TdmLicitacon::~TdmLicitacon() = default;

void TdmLicitacon::DefineEscritor(QStringView item, Escritor escritor)
{
    const int i = IndiceItemLicitacon(item);
    if (i < 0)
        throw std::invalid_argument("unknown LICITACON item");
    escritores_[static_cast<size_t>(i)] = std::move(escritor);
}

// No TCERS_PARAM row or a blank LICANO falls back to 1899.
void TdmLicitacon::CarregaParametros()
{
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    q.abre(QStringLiteral("select LICANO from TCERS_PARAM"));
    const QString ano = q.eof() ? QString() : q.campo("LICANO").asString().trimmed();
    anoInicial_ = ano.isEmpty() ? QStringLiteral("1899") : ano;
}

QString TdmLicitacon::ACHA_GRUPO(const QString& tabela, const QString& grupo)
{
    bool numero = false;
    // A non-numeric group gives an empty filter, not a query.
    const qint64 codigo = grupo.trimmed().toLongLong(&numero);
    return numero ? FiltroGrupo(tabela, EmpresasDoGrupo(dm.Conexao, codigo)) : QString();
}

bool TdmLicitacon::identificaEntidade(const EntradaLicitacon& e, ObservadorGeracao& obs)
{
    ContextoLicitacon& c = contexto_;
    // Typed codes reach SQL only as validated numbers.
    bool numero = false;
    // The code is read from the group field or the entity field, depending on porGrupo.
    const qint64 codigo = (e.porGrupo ? e.grupo : e.entidade).trimmed().toLongLong(&numero);
    QString filtro;
    if (e.porGrupo) {
        const QList<qint64> empresas = numero ? EmpresasDoGrupo(dm.Conexao, codigo) : QList<qint64>();
        if (empresas.isEmpty()) {
            // Going on would keep the previous run's filter (or none, and so
            // every entity), and the marking would mark other entities' rows.
            obs.entradaRecusada(
                CampoEnt::Grupo,
                QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
            return false;
        }
        filtro = QStringLiteral(" AND ") + FiltroGrupo(QStringLiteral("TABEMPRESA."), empresas);
        // The group's entity of TIPO 1 heads the files, else any member.
        dm.qrAux.abre(kSqlIdentidade + QStringLiteral("where tipo = 1 ") + filtro);
        // No TIPO 1 member: qrAux is reopened over the other members, and the first row found
        // names the files.
        if (dm.qrAux.eof())
            dm.qrAux.abre(kSqlIdentidade + QStringLiteral("where tipo <> 1 ") + filtro);
        c.empresas = empresas;
    } else {
        // A non-numeric code never opens qrAux, and it is refused below just like an unknown code.
        if (numero)
            dm.qrAux.abre(kSqlIdentidade + QStringLiteral("where empresa = '%1' ").arg(codigo));
        if (!numero || dm.qrAux.eof()) {
            dm.qrAux.fecha();
            obs.entradaRecusada(CampoEnt::Entidade, QStringLiteral("Informe a Entidade Contábil!"));
            return false;
        }
        filtro = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(codigo);
        c.empresas = {codigo};
    }
    c.porGrupo = e.porGrupo;
    c.codigo = codigo;
    c.FILTRO_EMPRESA = filtro;
    // Here qrAux is on the row chosen above. If neither group query found one, CNPJ and name stay
    // empty.
    c.CNPJ = dm.qrAux.eof() ? QString() : dm.qrAux.campo("CNPJ").asString();
    c.NOMEENTIDADE = dm.qrAux.eof() ? QString() : dm.qrAux.campo("NOME").asString();
    dm.qrAux.fecha();
    return true;
}

// The checks run in this order, and the first failure tells the observer which field to fix.
// Context fields are written only after identificaEntidade succeeds.
bool TdmLicitacon::prepara(const EntradaLicitacon& e, ObservadorGeracao& obs)
{
    ContextoLicitacon& c = contexto_;
    // The suite's current data.
    dm.qrCliente.fecha();
    dm.qrCliente.abre();

    const QString fim = e.dataFim.trimmed();
    const QDate dtFim = QDate::fromString(fim, QStringLiteral("dd/MM/yyyy"));
    if (!dtFim.isValid()) {
        obs.entradaRecusada(CampoEnt::Periodo, QStringLiteral("Data ou Número Inválido."));
        return false;
    }
    if (dm.AnoExercicio.size() != 4) {
        obs.entradaRecusada(CampoEnt::Nenhum, QStringLiteral("O Exercício (") + dm.AnoExercicio +
                                                  QStringLiteral(") não é Válido!"));
        return false;
    }
    if (e.porGrupo && e.grupo.trimmed().isEmpty()) {
        obs.entradaRecusada(CampoEnt::Grupo, QStringLiteral("Informe o Grupo de Entidade Contábil!"));
        return false;
    }
    if (!e.porGrupo && e.entidade.trimmed().isEmpty()) {
        obs.entradaRecusada(CampoEnt::Entidade, QStringLiteral("Informe a Entidade Contábil!"));
        return false;
    }
    const QString pasta = normalizaPasta(e.caminho);
    if (!DiretorioExiste(pasta)) {
        obs.entradaRecusada(CampoEnt::Caminho, QStringLiteral("Diretório não encontrado ou inacessível!"));
        return false;
    }
    if (!identificaEntidade(e, obs))
        return false;

    // The year of the end date (characters 6–9), which can differ from the exercise year used for
    // DtIniLC.
    c.ANO = fim.mid(6, 4);
    c.CaminhoTXT = pasta + QLatin1Char('/');
    obs.caminhoNormalizado(CampoEnt::Caminho, c.CaminhoTXT);
    c.DtIniLC = QDate(dm.AnoExercicio.toInt(), 1, 1);
    c.DtFimLC = dtFim;
    c.sDtIniLC = QStringLiteral("01.01.") + dm.AnoExercicio;
    // "31/12/2024" becomes "31.12.2024", the form of the SQL literals in MARCA_ENVIADOS.
    c.sDtFimLC = QString(fim).replace(QLatin1Char('/'), QLatin1Char('.'));
    c.CabecalhoLC =
        MontaCabecalhoLC(c.CNPJ, c.ANO, fim, dm.AnoExercicio, QDate::currentDate(), c.NOMEENTIDADE);
    c.Layout = VersaoLayoutLicitacon(fim);
    c.AnoInicialLC = anoInicial_;
    return true;
}

void TdmLicitacon::executaEscritores(QuadroGeracao& quadro)
{
    const auto itens = ItensLicitacon();
    for (size_t i = 0; i < itens.size(); ++i) {
        // Skipped when the item has no writer or was not marked, the same rule GERA_LICITACON uses
        // to count files.
        if (!escritores_[i] || !entrada_.marcados[i])
            continue;
        // A fresh EscritaLC per item, sharing the frame, the log and the connection.
        EscritaLC escrita(itens[i], contexto_, quadro, log_, dm.Conexao);
        escritores_[i](contexto_, escrita);
    }
}

void TdmLicitacon::MARCA_ENVIADOS(ObservadorGeracao& obs)
{
    const ContextoLicitacon& c = contexto_;
    // The statements name CADLICITACAO and CONTRATOS as "a", so the entity filter is rewritten to
    // a.EMPRESA.
    const QString filtro = c.FiltroPara(QStringLiteral("a"));
    try {
        TransacaoGuarda t(dm.Conexao);
        Comando cmd(dm.Conexao);
        cmd.executa(
            QStringLiteral("update CADLICITACAO a set a.CADLIC = 'S', a.ENVIOU_TCE = 'S', "
                           "a.DTENVIO_TCE = + '%1' where a.DTENVIO_TCE is null and exists (select "
                           "x.NUMLIC from TCERS_EVENTO x where x.TIPO = 'L' and X.NUMLIC = a.NLICITACAO "
                           "and x.TIPO_EVENTO in ('ANO','ENC','EFI','EFH','EFC','REO') and "
                           "x.DT_EVENTO <= '%1')")
                .arg(c.sDtFimLC) +
            filtro);
        cmd.executa(QStringLiteral("update CONTRATOS a set a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = + '%1' where "
                                   "a.DTENVIO_TCE is null and exists (select x.CONTRATO from TCERS_EVENTO x "
                                   "where x.TIPO = 'C' and X.CONTRATO = a.CODIGO and x.TIPO_EVENTO in "
                                   "('CON','RES') and x.DT_EVENTO <= '%1')")
                        .arg(c.sDtFimLC) +
                    filtro);
        // Confirmed only after both updates have run, so an ErroBanco from either reaches the
        // catch before confirmation.
        t.confirma();
    } catch (const ErroBanco&) {
        falhouMarcacao_ = true;
        obs.mensagem(Mensageiro::Icone::Erro, kAtencao,
                     QStringLiteral("Erro ao atualizar licitaçõe/Contratos enviados ao TCE!"));
        // Turns the database failure into a cancellation, which GERA_LICITACON catches to end the
        // run.
        throw OperacaoCancelada();
    }
}

void TdmLicitacon::GERA_LICITACON(const EntradaLicitacon& e, ObservadorGeracao& obs)
{
    // Set first, so a run refused by prepara still reports Interrompido and no stale marking
    // failure.
    resultado_ = Resultado::Interrompido;
    falhouMarcacao_ = false;
    if (!prepara(e, obs))
        return;
    // Copied only after the checks pass, because executaEscritores and the file count read
    // entrada_.
    entrada_ = e;

    // Clears both bars and the status line before fimGeracao, on every exit path below.
    auto reinicia = [&](Resultado r) {
        resultado_ = r;
        obs.progressoArquivo(0, 0);
        obs.progressoGeral(0, 0);
        obs.textoStatus(QString());
        obs.fimGeracao(r);
    };

    obs.inicioGeracao();
    obs.progressoArquivo(0, 0);
    obs.progressoGeral(0, 0);
    obs.textoStatus(QString());
    // Reset so that a stop asked for in the previous run does not end this one.
    Parar = false;
    log_.cria();
    // pastaLog_ is joined with no separator added, so it must end with one.
    log_.salva(pastaLog_ + QStringLiteral("LOG_ERROS_TRCERS.XML"));

    QuadroGeracao quadro(obs, Parar);
    quadro.definePasta(contexto_.CaminhoTXT);
    if (abreDestino_)
        quadro.setAbreDestino(abreDestino_);
    int arquivos = 0;
    // Counts exactly the files executaEscritores will write, giving the overall bar its maximum.
    for (size_t i = 0; i < escritores_.size(); ++i)
        arquivos += escritores_[i] && entrada_.marcados[i] ? 1 : 0;
    quadro.inicia(arquivos);
    obs.processaEventos();

    try {
        executaEscritores(quadro);
        dm.qrAux.fecha();
        if (entrada_.marcaEnviados)
            MARCA_ENVIADOS(obs);

        // Errors logged by any writer make the outcome "with errors", whatever was exported.
        reinicia(AnunciaResultado(obs, !log_.vazio(), quadro.algumExportado()));
    } catch (const OperacaoCancelada&) {
        AnunciaCancelamento(obs);
        reinicia(Resultado::Interrompido);
    } catch (...) {
        reinicia(Resultado::Interrompido);
        throw;
    }
}
