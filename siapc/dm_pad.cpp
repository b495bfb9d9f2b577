/*
 * Prepares a SIAPC run. The constructor copies each item's writer from the item table, and
 * CarregaParametros turns TCERS_PARAM into parametros_. TEM_ERRO then checks the inputs in a fixed
 * order and fills contexto_ step by step, stopping at the first refusal, so the context may be
 * left partly updated. Entity identification and the data pre-check come last. Several methods
 * share dm.qrAux, each opening it and closing it before it returns. ProximoArqCompl later takes
 * the remittance code from a counter in TCERS_PARAM.
 */
#include "siapc/dm_pad.h"

#include "db/tdm.h"
#include "format/funcoes.h"
#include "geracao/filtro_empresa.h"
#include "siapc/escrita_pad.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

using CampoEnt = ObservadorGeracao::CampoEntrada;

// The folder as typed: a final backslash (or separator) dropped, otherwise
// blanks trimmed.
QString normalizaPasta(const QString& texto)
{
    // When the text ends with a separator, only that one character goes and the blanks stay;
    // otherwise only blanks are trimmed. Example: "C:\PAD\" gives "C:\PAD".
    if (texto.endsWith(QLatin1Char('\\')) || texto.endsWith(QLatin1Char('/')))
        return texto.left(texto.size() - 1);
    return texto.trimmed();
}

// The separators are removed in SQL, so a CNPJ stored as "12.345.678/0001-90" arrives as
// "12345678000190".
const QString kSqlIdentidade = QStringLiteral(
    "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ, TIPO from TABEMPRESA ");

}  // namespace

bool EntradaGeracao::marca(QStringView item, bool marcado)
{
    const int i = IndiceItemSiapc(item);
    // Items of the table beyond the checklist have no tick box, so they count as unknown here.
    if (i < 0 || i >= kItensChecklist)
        return false;
    marcados[static_cast<size_t>(i)] = marcado;
    return true;
}

TdmPAD::TdmPAD(Tdm& dm_, QString pastaLog) : dm(dm_), pastaLog_(std::move(pastaLog))
{
    // One slot per item, in ItensSiapc() order, left empty when the item has no writer;
    // DefineEscritor replaces a slot by the same index.
    for (const ItemSiapc& item : ItensSiapc())
        escritores_.push_back(item.escritor ? Escritor(item.escritor) : Escritor());
}

TdmPAD::~TdmPAD() = default;

void TdmPAD::DefineEscritor(QStringView item, Escritor escritor)
{
    const int i = IndiceItemSiapc(item);
    // An unknown name throws rather than being ignored, so a mistyped item name cannot silently
    // leave the default writer in place.
    if (i < 0)
        throw std::invalid_argument("unknown SIAPC item");
    escritores_[static_cast<size_t>(i)] = std::move(escritor);
}

void TdmPAD::CarregaParametros()
{
    ParametrosSiapc p;
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    q.abre(QStringLiteral("select * from TCERS_PARAM"));
    if (!q.eof()) {
        // A column the table lacks reads as empty, which selects the default in each choice below.
        auto col = [&](const char* nome) {
            return q.indice(nome) >= 0 ? q.campo(nome).asString().trimmed() : QString();
        };
        // Only the exact letter chooses the alternative; any other value, empty included, keeps
        // the default.
        p.CampoContaDisp = col("CTA_DISP") == QLatin1String("R") ? QStringLiteral("a.CONTAC as CONTA, ")
                                                                 : QStringLiteral("a.CONTA, ");
        p.TipoSIAPC = col("SIAPC") == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("V");
        p.RelacionaFicha =
            col("CAD_RELAC_FICHA") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        // RubZeros and Municipio are taken untrimmed, and only when their columns exist; otherwise
        // they keep the defaults of ParametrosSiapc.
        if (q.indice("RUBZEROS") >= 0)
            p.RubZeros = q.campo("RUBZEROS").asString();
        if (q.indice("MUNICIPIO") >= 0)
            p.Municipio = q.campo("MUNICIPIO").asString();
    }
    // applicationFilePath needs an application object, so without one a fixed name stands in.
    const QString programa =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QStringLiteral("ror-ar");
    // Example: ".../ror-ar.exe" gives "ROR-AR".
    QString exe = QFileInfo(programa).fileName().toUpper();
    if (exe.endsWith(QLatin1String(".EXE")))
        exe.chop(4);
    p.NomeModulo = exe;
    // The whole struct is replaced at once, so an empty table resets every setting to its default,
    // NomeModulo excepted.
    parametros_ = p;
}

QList<qint64> TdmPAD::EmpresasDoGrupo(qint64 grupo)
{
    return ::EmpresasDoGrupo(dm.Conexao, grupo);
}

QString TdmPAD::MontaFiltroGrupo(const QString& prefixo, const QList<qint64>& empresas)
{
    return FiltroGrupo(prefixo, empresas);
}

void TdmPAD::ProximoArqCompl()
{
    dm.qrAux.abre(
        QStringLiteral("select coalesce(GEN_TCERS_ARQCOMPL, 0) as GEN_TCERS_ARQCOMPL from TCERS_PARAM "));
    // With no row the counter counts as 0 and the first code is "1"; a stored 41 gives "42", which
    // is written back.
    const qint64 atual = dm.qrAux.eof() ? 0 : dm.qrAux.campo("GEN_TCERS_ARQCOMPL").asInteger();
    dm.qrAux.fecha();
    contexto_.CODIGO_REMESSA = QString::number(atual + 1);
    // The update has no where clause, so every row of TCERS_PARAM receives the new number.
    dm.qrAtualiza.executa(QStringLiteral("update TCERS_PARAM set GEN_TCERS_ARQCOMPL = '") +
                          contexto_.CODIGO_REMESSA + QStringLiteral("' "));
}

void TdmPAD::FechaConjuntos()
{
    dm.qrAux.fecha();
}

TdmPAD::Preparo TdmPAD::recusa(ObservadorGeracao& obs, CampoEnt campo, const QString& texto)
{
    // Always answers EntradaInvalida, so callers can return its result directly.
    obs.entradaRecusada(campo, texto);
    return Preparo::EntradaInvalida;
}

bool TdmPAD::identificaEntidade(const EntradaGeracao& e, ObservadorGeracao& obs)
{
    ContextoSiapc& c = contexto_;
    // Typed codes reach SQL only as validated numbers.
    bool numero = false;
    // Text that is not a whole number leaves numero false and codigo 0; such a code never reaches
    // a query.
    const qint64 codigo = (e.porGrupo ? e.grupo : e.entidade).trimmed().toLongLong(&numero);
    c.porGrupo = e.porGrupo;
    c.codigo = codigo;
    if (e.porGrupo) {
        // A non-numeric group yields an empty list and so the refusal below.
        c.empresas = numero ? EmpresasDoGrupo(codigo) : QList<qint64>();
        if (c.empresas.isEmpty()) {
            // Going on would keep the previous run's filter (or none, and so
            // every entity): the files would describe something else.
            recusa(obs, CampoEnt::Grupo,
                   QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
            return false;
        }
        // Example: members 1 and 4 give " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=4)".
        c.FILTRO_EMPRESA =
            QStringLiteral(" AND ") + MontaFiltroGrupo(QStringLiteral("TABEMPRESA."), c.empresas);
        // The group's entity of TIPO 1 heads the files, else any member.
        dm.qrAux.abre(kSqlIdentidade + QStringLiteral("where tipo = 1 ") + c.FILTRO_EMPRESA);
        // 1 only when a member of TIPO 1 was found; the result of the second query does not change
        // it.
        c.TIPO_ENTIDADE = dm.qrAux.eof() ? 0 : 1;
        if (dm.qrAux.eof())
            dm.qrAux.abre(kSqlIdentidade + QStringLiteral("where tipo <> 1 ") + c.FILTRO_EMPRESA);
    } else {
        c.empresas.clear();
        if (numero)
            dm.qrAux.abre(kSqlIdentidade + QStringLiteral("where empresa = '%1' ").arg(codigo));
        // Covers both a non-numeric code, for which no query ran, and a code with no row.
        if (!numero || dm.qrAux.eof()) {
            dm.qrAux.fecha();
            // An unknown entity would keep the previous run's filter (or none).
            recusa(obs, CampoEnt::Entidade, QStringLiteral("Informe a Entidade Contábil!"));
            return false;
        }
        c.empresas << codigo;
        c.FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(codigo);
        // For a single entity the type is read from its own row.
        c.TIPO_ENTIDADE = static_cast<int>(dm.qrAux.campo("TIPO").asInteger());
    }
    // When neither query found a row, the header data is emptied so nothing of a previous run
    // stays.
    if (!dm.qrAux.eof()) {
        c.CNPJ = dm.qrAux.campo("CNPJ").asString();
        c.NOMEENTIDADE = dm.qrAux.campo("NOME").asString();
    } else {
        c.CNPJ.clear();
        c.NOMEENTIDADE.clear();
    }
    dm.qrAux.fecha();
    return true;
}

TdmPAD::Preparo TdmPAD::TEM_ERRO(const EntradaGeracao& e, ObservadorGeracao& obs)
{
    // The input is kept even when it is refused below.
    entrada_ = e;
    ContextoSiapc& c = contexto_;
    // 1. Something to generate.
    if (std::none_of(e.marcados.begin(), e.marcados.end(), [](bool b) { return b; }))
        return recusa(obs, CampoEnt::Itens, QStringLiteral("Marque pelo menos um Arquivo para Gerar!"));

    // 2. The year, read again.
    dm.qrCliente.fecha();
    // The year is read again at every preparation, so a change made since the window opened is
    // seen.
    dm.qrCliente.abre();
    c.ANO = dm.qrCliente.texto(u"MEXER").trimmed();

    // 3-5. Bimester, year, entity or group.
    if (e.bimestre < 1 || e.bimestre > 6)
        return recusa(obs, CampoEnt::Bimestre, QStringLiteral("Informe o Bimestre de Referência !"));
    c.bimestre = e.bimestre;
    // Only the length of the year is checked here.
    if (dm.AnoExercicio.size() != 4)
        return recusa(obs, CampoEnt::Nenhum,
                      QStringLiteral("O Exercício (") + dm.AnoExercicio + QStringLiteral(") não é Válido!"));
    if (e.porGrupo && e.grupo.trimmed().isEmpty())
        return recusa(obs, CampoEnt::Grupo, QStringLiteral("Informe o Grupo de Entidade Contábil!"));
    if (!e.porGrupo && e.entidade.trimmed().isEmpty())
        return recusa(obs, CampoEnt::Entidade, QStringLiteral("Informe a Entidade Contábil!"));

    // 6-7. Folders.
    const QString pasta = normalizaPasta(e.caminho);
    if (!DiretorioExiste(pasta))
        return recusa(obs, CampoEnt::Caminho, QStringLiteral("Diretório não encontrado ou inacessível!"));
    c.CaminhoTXT = pasta + QLatin1Char('/');
    // The observer hears the normalized folder so the window can show what will be used.
    obs.caminhoNormalizado(CampoEnt::Caminho, c.CaminhoTXT);
    const QString anterior = normalizaPasta(e.caminhoAnt);
    const auto itens = ChecklistSiapc();
    bool precisaAnterior = false;
    // The previous-year folder must exist only when some ticked item needs it; otherwise a missing
    // folder passes.
    for (size_t i = 0; i < itens.size(); ++i)
        precisaAnterior |= e.marcados[i] && itens[i].tem(PrecisaAnterior);
    if (precisaAnterior && !DiretorioExiste(anterior))
        return recusa(obs, CampoEnt::CaminhoAnt, QStringLiteral("Diretório não encontrado ou inacessível!"));
    // Nothing typed stays nothing: a lone separator would name the root folder,
    // and the previous-year writers would look for last December's files there.
    c.CaminhoTXTAnt = anterior.isEmpty() ? QString() : anterior + QLatin1Char('/');

    // 8. Period.
    c.DtIni = QDate::fromString(e.dataIni.trimmed(), QStringLiteral("dd/MM/yyyy"));
    c.DtFim = QDate::fromString(e.dataFim.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!c.DtIni.isValid() || !c.DtFim.isValid())
        return recusa(obs, CampoEnt::Periodo, QStringLiteral("Data ou Número Inválido."));
    // Headers carry the year of the database: a period of another year, or
    // one that ends before it starts, would describe data the files do not hold.
    if (c.DtIni > c.DtFim)
        return recusa(obs, CampoEnt::Periodo, QStringLiteral("A data inicial é posterior à data final!"));
    // Both ends must fall in the year read at step 2. Example: with ANO "2017", 01/01/2017 to
    // 28/02/2017 passes, and 01/12/2016 is refused.
    if (QString::number(c.DtIni.year()) != c.ANO || QString::number(c.DtFim.year()) != c.ANO)
        return recusa(obs, CampoEnt::Periodo,
                      QStringLiteral("O período informado não pertence ao exercício de %1!").arg(c.ANO));
    // Example: 28/02/2017 becomes "28.02.2017" for the SQL literals.
    c.sDtIni = c.DtIni.toString(QStringLiteral("dd.MM.yyyy"));
    c.sDtFim = c.DtFim.toString(QStringLiteral("dd.MM.yyyy"));
    c.Mes_Inicio = c.DtIni.month();
    c.Mes_Fim = c.DtFim.month();

    // 9. Entity or group: the filter and the header data.
    if (!identificaEntidade(e, obs))
        return Preparo::EntradaInvalida;
    // The parameters are copied again at each preparation, and the remittance code is cleared;
    // ProximoArqCompl takes a new one.
    c.parametros = parametros_;
    c.CODIGO_REMESSA.clear();

    // 10. Pre-check.
    return preCheca(obs);
}

TdmPAD::Preparo TdmPAD::preCheca(ObservadorGeracao& obs)
{
    // Liquidations with more than one invoice. The invoices are counted, not
    // the joined rows: a reversal or a second movement of a liquidation with
    // one invoice is no second invoice.
    Consulta q(dm.Conexao, QStringLiteral("cdsAux"));
    // A null SERIE counts as empty, so note 10 without a series is "10/". A liquidation with no
    // note gets a null NOTA from the left join, the concatenation is null and COUNT(DISTINCT)
    // skips it. FiltroPara turns the entity filter onto alias B, e.g. " AND B.EMPRESA = '1' ".
    q.abre(
        QStringLiteral(
            "SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, COUNT(DISTINCT N.NOTA || '/' || COALESCE(N.SERIE, '')) as "
            "QTD FROM VIEWLIQ A   INNER JOIN DESPES P    "
            "ON P.PKEMP = A.PKEMP   INNER JOIN DESDIS B    ON B.FICHA = P.FICHA   INNER JOIN DESFOR C  "
            "  ON C.CODIF = P.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND "
            "V.VINCODIGO = B.VINCODIGO   LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB "
            "= A.NUMSUB WHERE  (A.DATAE <= '") +
        contexto_.sDtFim + QStringLiteral("')") + QStringLiteral("AND ((B.EXTRA = 'N') ") +
        QStringLiteral("OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))") +
        QStringLiteral(" AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) ") +
        QStringLiteral(" AND (A.VADEM <> 0.00) ") + contexto_.FiltroPara(QStringLiteral("B")) +
        QStringLiteral(" GROUP BY 1,2,3 HAVING COUNT(DISTINCT N.NOTA || '/' || COALESCE(N.SERIE, '')) > 1"));
    if (q.eof())
        return Preparo::Pronto;
    // Only the first offending liquidation is reported, followed by a blank line.
    obs.adicionaLinhaErros(QStringLiteral("ERRO: Empenho/Liquidação: ") +
                           q.campo("NEMPG").asString().trimmed() + QLatin1Char('/') +
                           q.campo("NUMSUB").asString().trimmed() +
                           QStringLiteral(" com mais de uma nota informada."));
    obs.adicionaLinhaErros(QString());
    return Preparo::ErrosNosDados;
}
