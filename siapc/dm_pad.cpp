#include "siapc/dm_pad.h"

#include "app/configuracao.h"
#include "app/excecoes.h"
#include "db/tdm.h"
#include "format/funcoes.h"

#include <QCoreApplication>
#include <QFileInfo>

const std::array<const char*, kItensSiapc> kNomesItensSiapc = {
    "EMPENHO", "LIQUIDAC", "PAGAMENT", "BAL_REC",  "RECEITA", "BAL_DESP", "BAL_VER",  "BVER_ENC", "RD_EXTRA",
    "DECRETO", "ORGAO",    "UNIORCAM", "FUNCAO",   "SUBFUNC", "PROGRAMA", "PROJATIV", "RUBRICA",  "RECURSO",
    "CREDOR",  "CTA_DISP", "CTA_OPER", "BREC_ANT", "REC_ANT", "BRUB_ANT", "BVER_ANT", "TCE_4111"};

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The folder as typed: a final backslash (or separator) dropped, otherwise
// blanks trimmed.
QString normalizaPasta(const QString& texto)
{
    if (texto.endsWith(QLatin1Char('\\')) || texto.endsWith(QLatin1Char('/')))
        return texto.left(texto.size() - 1);
    return texto.trimmed();
}

}  // namespace

TdmPAD::TdmPAD(Tdm& dm_) : cdsXML_Erros(nullptr, QStringLiteral("cdsXML_Erros")), dm(dm_)
{
    // Writers in checklist order; each new file plugs in here.
    escritores_[0] = [this] { EMPENHO(); };
    escritores_[1] = [this] { LIQUIDAC(); };
    escritores_[2] = [this] { PAGAMENT(); };
    escritores_[5] = [this] { BAL_DESP(); };
    escritores_[9] = [this] { DECRETO(); };
}

TdmPAD::~TdmPAD() = default;

void TdmPAD::CarregaParametros()
{
    parametros = ParametrosSiapc{};
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    q.abre(QStringLiteral("select * from TCERS_PARAM"));
    if (!q.eof()) {
        auto col = [&](const char* nome) {
            return q.indice(nome) >= 0 ? q.campo(nome).asString().trimmed() : QString();
        };
        parametros.CampoContaDisp = col("CTA_DISP") == QLatin1String("R")
                                        ? QStringLiteral("a.CONTAC as CONTA, ")
                                        : QStringLiteral("a.CONTA, ");
        parametros.TipoSIAPC = col("SIAPC") == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("V");
        parametros.RelacionaFicha =
            col("CAD_RELAC_FICHA") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        if (q.indice("RUBZEROS") >= 0)
            parametros.RubZeros = q.campo("RUBZEROS").asString();
        if (q.indice("MUNICIPIO") >= 0)
            parametros.Municipio = q.campo("MUNICIPIO").asString();
    }
    const QString programa =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QStringLiteral("ror-ar");
    QString exe = QFileInfo(programa).fileName().toUpper();
    if (exe.endsWith(QLatin1String(".EXE")))
        exe.chop(4);
    parametros.NomeModulo = exe;
}

QString TdmPAD::FiltroPara(const QString& alias, const QString& coluna) const
{
    QString f = FILTRO_EMPRESA;
    f.replace(QLatin1String("TABEMPRESA"), alias);
    if (!coluna.isEmpty())
        f.replace(QLatin1String("EMPRESA"), coluna);
    return f;
}

QString TdmPAD::MontaFiltroGrupo(const QString& prefixo, const QString& grupo)
{
    // The group code goes in as a bound value: it is typed by the user.
    bool numero = false;
    const qint64 codigo = grupo.trimmed().toLongLong(&numero);
    if (!numero)
        return {};
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    q.abre(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {codigo});
    QString r;
    for (; !q.eof(); q.proximo())
        r += QStringLiteral(" OR ") + prefixo + QStringLiteral("EMPRESA=") +
             q.campo("EMPRESA").asString().trimmed();
    if (r.isEmpty())
        return {};
    return QLatin1Char('(') + r.mid(3).trimmed() + QLatin1Char(')');
}

void TdmPAD::ProximoArqCompl()
{
    dm.qrAux.abre(
        QStringLiteral("select coalesce(GEN_TCERS_ARQCOMPL, 0) as GEN_TCERS_ARQCOMPL from TCERS_PARAM "));
    const qint64 atual = dm.qrAux.eof() ? 0 : dm.qrAux.campo("GEN_TCERS_ARQCOMPL").asInteger();
    dm.qrAux.fecha();
    CODIGO_REMESSA = QString::number(atual + 1);
    dm.qrAtualiza.executa(QStringLiteral("update TCERS_PARAM set GEN_TCERS_ARQCOMPL = '") + CODIGO_REMESSA +
                          QStringLiteral("' "));
}

void TdmPAD::FechaConjuntos()
{
    dm.qrAux.fecha();
}

TdmPAD::Preparo TdmPAD::TEM_ERRO(const EntradaGeracao& e, ObservadorGeracao& obs)
{
    entrada_ = e;
    auto falha = [&](const QString& texto) {
        obs.mensagem(Mensageiro::Icone::Informacao, kAtencao, texto);
        return Preparo::EntradaInvalida;
    };
    // 1. Something to generate.
    if (std::none_of(e.marcados.begin(), e.marcados.end(), [](bool b) { return b; })) {
        obs.mostraPagina(ObservadorGeracao::Pagina::ArquivosGerar);
        return falha(QStringLiteral("Marque pelo menos um Arquivo para Gerar!"));
    }
    obs.mostraPagina(ObservadorGeracao::Pagina::GeracaoArquivos);

    // 2. The year, read again.
    dm.qrCliente.fecha();
    dm.qrCliente.abre();
    ANO = dm.qrCliente.texto(u"MEXER").trimmed();

    // 3-5. Bimester, year, entity or group.
    if (e.bimestre < 1 || e.bimestre > 6) {
        obs.focaCampo(ObservadorGeracao::CampoEntrada::Bimestre);
        return falha(QStringLiteral("Informe o Bimestre de Referência !"));
    }
    if (dm.AnoExercicio.size() != 4)
        return falha(QStringLiteral("O Exercício (") + dm.AnoExercicio + QStringLiteral(") não é Válido!"));
    if (e.porGrupo && e.grupo.trimmed().isEmpty()) {
        obs.focaCampo(ObservadorGeracao::CampoEntrada::Grupo);
        return falha(QStringLiteral("Informe o Grupo de Entidade Contábil!"));
    }
    if (!e.porGrupo && e.entidade.trimmed().isEmpty()) {
        obs.focaCampo(ObservadorGeracao::CampoEntrada::Entidade);
        return falha(QStringLiteral("Informe a Entidade Contábil!"));
    }

    // 6-7. Folders.
    const QString pasta = normalizaPasta(e.caminho);
    if (!DiretorioExiste(pasta)) {
        obs.focaCampo(ObservadorGeracao::CampoEntrada::Caminho);
        return falha(QStringLiteral("Diretório não encontrado ou inacessível!"));
    }
    CaminhoTXT = pasta + QLatin1Char('/');
    obs.escreveCaminho(ObservadorGeracao::CampoEntrada::Caminho, CaminhoTXT);
    CaminhoTXTAnt = normalizaPasta(e.caminhoAnt);
    const bool precisaAnterior = e.marcados[21] || e.marcados[22] || e.marcados[23] || e.marcados[24];
    if (precisaAnterior && !DiretorioExiste(CaminhoTXTAnt)) {
        obs.focaCampo(ObservadorGeracao::CampoEntrada::CaminhoAnt);
        return falha(QStringLiteral("Diretório não encontrado ou inacessível!"));
    }

    // 8. Period.
    DtIni = QDate::fromString(e.dataIni.trimmed(), QStringLiteral("dd/MM/yyyy"));
    DtFim = QDate::fromString(e.dataFim.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!DtIni.isValid() || !DtFim.isValid())
        return falha(QStringLiteral("Data ou Número Inválido."));
    sDtIni = DtIni.toString(QStringLiteral("dd.MM.yyyy"));
    sDtFim = DtFim.toString(QStringLiteral("dd.MM.yyyy"));
    Mes_Inicio = sDtIni.mid(3, 2).toInt();
    Mes_Fim = sDtFim.mid(3, 2).toInt();

    // 9. Entity or group: the filter and the header data.
    if (e.porGrupo) {
        const QString grupo = MontaFiltroGrupo(QString(), e.grupo);
        if (grupo.isEmpty()) {
            // Going on would keep the previous run's filter (or none, and so
            // every entity): the files would describe something else.
            obs.focaCampo(ObservadorGeracao::CampoEntrada::Grupo);
            return falha(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
        } else {
            FILTRO_EMPRESA =
                QStringLiteral(" AND ") + MontaFiltroGrupo(QStringLiteral("TABEMPRESA."), e.grupo);
            const QString base = QStringLiteral(
                "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");
            dm.qrAux.abre(base + QStringLiteral("where tipo = 1 ") + FILTRO_EMPRESA);
            if (dm.qrAux.eof())
                dm.qrAux.abre(base + QStringLiteral("where tipo <> 1 ") + FILTRO_EMPRESA);
            if (!dm.qrAux.eof()) {
                CNPJ = dm.qrAux.campo("CNPJ").asString();
                NOMEENTIDADE = dm.qrAux.campo("NOME").asString();
            }
            dm.qrAux.fecha();
        }
    } else {
        // The entity code is typed: it reaches SQL only as a validated number.
        bool numero = false;
        const qint64 codigo = e.entidade.trimmed().toLongLong(&numero);
        if (numero) {
            dm.qrAux.abre(
                QStringLiteral("select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ "
                               "from TABEMPRESA where empresa = '%1' ")
                    .arg(codigo));
            if (!dm.qrAux.eof()) {
                CNPJ = dm.qrAux.campo("CNPJ").asString();
                NOMEENTIDADE = dm.qrAux.campo("NOME").asString();
                FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(codigo);
            }
        }
        const bool achou = numero && !dm.qrAux.eof();
        dm.qrAux.fecha();
        if (!achou) {
            // An unknown entity would keep the previous run's filter (or none).
            obs.focaCampo(ObservadorGeracao::CampoEntrada::Entidade);
            return falha(QStringLiteral("Informe a Entidade Contábil!"));
        }
    }

    // 10. Pre-check: liquidations with more than one invoice.
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    QString filtro = FiltroPara(QStringLiteral("B"));
    q.abre(QStringLiteral(
               "SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, COUNT(*) as QTD FROM VIEWLIQ A   INNER JOIN DESPES P    "
               "ON P.PKEMP = A.PKEMP   INNER JOIN DESDIS B    ON B.FICHA = P.FICHA   INNER JOIN DESFOR C  "
               "  ON C.CODIF = P.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND "
               "V.VINCODIGO = B.VINCODIGO   LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB "
               "= A.NUMSUB WHERE  (A.DATAE <= '") +
           sDtFim + QStringLiteral("')") + QStringLiteral("AND ((B.EXTRA = 'N') ") +
           QStringLiteral("OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))") +
           QStringLiteral(" AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) ") +
           QStringLiteral(" AND (A.VADEM <> 0.00) ") + filtro +
           QStringLiteral(" GROUP BY 1,2,3 HAVING COUNT(*) > 1"));
    if (q.eof())
        return Preparo::Pronto;
    obs.adicionaLinhaErros(QStringLiteral("ERRO: Empenho/Liquidação: ") +
                           q.campo("NEMPG").asString().trimmed() + QLatin1Char('/') +
                           q.campo("NUMSUB").asString().trimmed() +
                           QStringLiteral(" com mais de uma nota informada."));
    obs.adicionaLinhaErros(QString());
    return Preparo::ErrosNosDados;
}
