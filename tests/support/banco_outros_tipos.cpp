#include "tests/support/banco_outros_tipos.h"

#include "db/comando.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "db/script_sql.h"
#include "db/transacao.h"
#include "schema/schema_suite.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <iterator>
#include <set>
#include <stdexcept>

namespace {

// The types of the second database. Each row: a type of the suite's scripts,
// what it becomes, and the columns it applies to ("TABLE.COLUMN", "TABLE.*"
// for every column of that type in the table, "*" for every column of that
// type anywhere). The first row that applies to a column wins; a column no
// row applies to keeps its type. "(n)" stands for any length, kept. The
// procedure's parameters and variables count as its columns, so its output
// amounts are NUMERIC(18,4) and its texts UTF8, as its tables'.
struct Troca {
    const char* de;
    const char* para;
    const char* colunas;
};
const Troca kTrocas[] = {
    // Amounts: binary floating point in the commitments, payments, budget
    // alterations, forecasts, monthly balances, the previous-year work table
    // and the winning and proposed prices; four decimals everywhere else.
    {"NUMERIC(15,2)", "DOUBLE PRECISION",
     "DESPES.VADEM DESSUB_ANULACAO.VALOR RATEIO_PAGAMENTO.VALOR DESALD.VALOR PREREC.* CONPLA_TCE_MES.* "
     "TCERS_BRUB_ANT.* CADPRO_FINAL.VATOF CADPRO_PROPOSTA.VATO1 CONTRATOSADITAMENTO.VALOR"},
    {"NUMERIC(15,2)", "NUMERIC(18,4)", "*"},
    {"NUMERIC(18,4)", "DOUBLE PRECISION",
     "CADPRO_FINAL.VAUNF CADPRO_PROPOSTA.VAUN1 VCADORC.VLRUNI CONTRATOSITEMLICIT.QTD "
     "CONTRATOSITEMLICIT.VLUNIT"},
    // Codes kept as exact numbers rather than integers.
    {"INTEGER", "NUMERIC(15,0)",
     "DESPES.NEMPG RATEIO_PAGAMENTO.NEMPG RATEIO_PAGAMENTO.ORDPGSEQ CADLIC.NUMPRO DESFOR.CODIF"},
    // Blank-padded: the names of the budget registries, the chart's titles and
    // revenue names (each reaches its file through a fixed-width field), and
    // codes whose every value fills the column.
    {"VARCHAR(n)", "CHAR(n) CHARACTER SET UTF8",
     "TABORGAO.NOME TABUNIDADE.NOME TABFUNCAO.NOME TABSUBFUNCAO.NOME TABPROGRAMA.NOME TABPROJATIV.NOME "
     "TABCATEC.NOME CONPLA_TCE.TITCO RECTAB.NOMRE "
     "TABORGAO.ORGAO TABUNIDADE.ORGAO TABUNIDADE.UNIDADE TABUNIDADE.CODTCE DESDIS.ORGAO DESDIS.UNIDADE "
     "DESDIS.VINGRUPO DESDIS.VINCODIGO DESDIS.FONCODIGO DESPES.DESDOBRO DESPES.CPECULIAR DESPES.ANO_RESTO "
     "DESPES.VINGRUPO DESPES.VINCODIGO VINCODIGO.VINGRUPO VINCODIGO.VINCODIGO FONCODIGO.FONCODIGO "
     "RECDIS.TIPO_TCE TABEMPRESA.TIPO_TCE4 CADLIC.MODLIC CADLIC.HORABE CADLIC.PROCESSO_ANO"},
    // Every other text in UTF8.
    {"VARCHAR(n)", "VARCHAR(n) CHARACTER SET UTF8", "*"},
    {"CHAR(n)", "CHAR(n) CHARACTER SET UTF8", "*"},
    {"BLOB SUB_TYPE TEXT", "BLOB SUB_TYPE TEXT CHARACTER SET UTF8", "*"},
};

// A column definition of a table, or a parameter or variable of a procedure,
// on a line of its own: indentation, name, blanks, type, the rest.
const QRegularExpression kDefinicao(QStringLiteral(
    R"(^(\s*DECLARE VARIABLE\s+|\s+)([A-Z][A-Z0-9_]*)(\s+)(NUMERIC\(\d+,\d+\)|INTEGER|VARCHAR\(\d+\)|CHAR\(\d+\)|BLOB SUB_TYPE TEXT)(.*)$)"));
const QRegularExpression kObjeto(QStringLiteral(R"(^CREATE (TABLE|PROCEDURE) ([A-Z][A-Z0-9_]*))"));

// The length of tipo when it is de's type; -1 when it is not, 0 for a type
// without length.
int casa(const QString& de, const QString& tipo)
{
    if (!de.endsWith(QLatin1String("(n)")))
        return de == tipo ? 0 : -1;
    const QString prefixo = de.chopped(2);
    if (!tipo.startsWith(prefixo) || !tipo.endsWith(QLatin1Char(')')))
        return -1;
    bool ok = false;
    const int n = tipo.mid(prefixo.size()).chopped(1).toInt(&ok);
    return ok ? n : -1;
}

// The entry of colunas that names the column, or an empty text.
QString entradaDe(const char* colunas, const QString& objeto, const QString& coluna)
{
    for (const QString& c : QString::fromLatin1(colunas).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (c == QLatin1String("*") || c == objeto + QLatin1String(".*") ||
            c == objeto + QLatin1Char('.') + coluna)
            return c;
    return {};
}

// The type a column takes in the second database; usadas collects the
// entries of the table that applied, as "row|entry".
QString novoTipo(const QString& objeto, const QString& coluna, const QString& tipo, std::set<QString>& usadas)
{
    for (size_t i = 0; i < std::size(kTrocas); ++i) {
        const Troca& t = kTrocas[i];
        const int n = casa(QString::fromLatin1(t.de), tipo);
        const QString entrada = n < 0 ? QString() : entradaDe(t.colunas, objeto, coluna);
        if (entrada.isEmpty())
            continue;
        usadas.insert(QStringLiteral("%1|%2").arg(i).arg(entrada));
        QString para = QString::fromLatin1(t.para);
        return para.replace(QLatin1String("(n)"), QStringLiteral("(%1)").arg(n));
    }
    return tipo;
}

ConfigConexao comCharset(ConfigConexao c, const char* charset)
{
    c.charset = QString::fromLatin1(charset);
    return c;
}

// Texts that reach the files, each with characters Windows-1252 lacks, and
// the same text as the output must write it. "–", "€" and "²" are in the code
// page and stay; the rest becomes one "?" each, the musical symbol (outside
// the Basic Multilingual Plane, two UTF-16 units) included.
struct Semente {
    const char* tabela;
    const char* coluna;
    const char* onde;
    const char16_t* texto;
    const char* naSaida;
};
const Semente kSementes[] = {
    // Creditors and people: CREDOR, CADASTRO, LICITANTE (the name), PESSOAS
    // (the trade name).
    {"DESFOR", "NOME", "MOD(CODIF, 10) = 4", u" – ✓ 𝄞", " – ? ?"},
    {"DESFOR", "NOMEFOR", "MOD(CODIF, 10) = 4", u" – ✓ 𝄞", " – ? ?"},
    // Commitment and liquidation histories: EMPENHO, LIQUIDAC.
    {"DESPES", "PRODU", "MOD(PKEMP, 4) = 0", u" → 1ª PARCELA ≤ € 1.000", " ? 1ª PARCELA ? € 1.000"},
    {"DESSUB", "PRODU", "MOD(PKEMP, 4) = 0", u" ≈ NF Nº 12", " ? NF Nº 12"},
    // A blank-padded name and title: ORGAO, BAL_VER, BVER_ENC.
    {"TABORGAO", "NOME", "ORGAO = '02'", u" – Ω", " – ?"},
    {"CONPLA_TCE", "TITCO", "BALCO STARTING WITH '1111'", u" ⇒ R$", " ? R$"},
    // Revenue names, read directly and through the deductions procedure.
    {"RECTAB", "NOMRE", "NIVEL >= 5 AND CHAR_LENGTH(TRIM(NOMRE)) <= 50", u" ∑ 2²", " ? 2²"},
    // Journal histories of December: TCE_4111.
    {"CONDIA_TCE", "DISCRI", "DATAE >= '2017-12-01' AND MOD(CHAR_LENGTH(DISCRI), 3) = 0", u" ≠ ✓", " ? ?"},
    // Procurement and contract texts: LICITACAO, ITEM, LOTE, CONTRATO, ALTERACAO.
    {"CADLIC", "DISCR", "MOD(NUMLIC, 3) = 1", u" ≥ 2 → Ω 𝄞", " ? 2 ? ? ?"},
    {"CADEST", "DISC1", "MOD(CHAR_LENGTH(CADPRO), 2) = 0", u" – 75 g/m² ≈", " – 75 g/m² ?"},
    {"CADLOTELIC", "DESCR", "1 = 1", u" ⟶ LOTE", " ? LOTE"},
    {"CONTRATOS", "OBJETO", "1 = 1", u" ≈ 12 MESES", " ? 12 MESES"},
    {"CONTRATOS", "OBJETO_COMPLETO", "1 = 1", u" ≈ 12 MESES 𝄞", " ? 12 MESES ?"},
    {"CONTRATOSADITAMENTO", "TIPOHIST", "TIPOHIST STARTING WITH 'Altera'", u" → 2ª", " ? 2ª"},
};

void semeia(Conexao& cx, bool outros)
{
    for (const Semente& s : kSementes) {
        const QString texto = outros ? QString::fromUtf16(s.texto) : QString::fromUtf8(s.naSaida);
        const quint64 linhas = Comando(cx).executa(
            QStringLiteral("UPDATE %1 SET %2 = TRIM(TRAILING FROM %2) || ? WHERE %3")
                .arg(QLatin1String(s.tabela), QLatin1String(s.coluna), QLatin1String(s.onde)),
            {texto});
        if (linhas == 0)
            throw std::runtime_error(std::string("no row to seed in ") + s.tabela + "." + s.coluna);
    }
}

}  // namespace

QStringList ScriptsOutrosTipos()
{
    std::set<QString> usadas;
    QStringList scripts;
    for (const QString& script : ScriptsSuite()) {
        QStringList linhas = script.split(QLatin1Char('\n'));
        QString objeto;
        for (QString& linha : linhas) {
            if (const QRegularExpressionMatch m = kObjeto.match(linha); m.hasMatch())
                objeto = m.captured(2);
            const QRegularExpressionMatch d = kDefinicao.match(linha);
            if (objeto.isEmpty() || !d.hasMatch())
                continue;
            linha = d.captured(1) + d.captured(2) + d.captured(3) +
                    novoTipo(objeto, d.captured(2), d.captured(4), usadas) + d.captured(5);
        }
        scripts << linhas.join(QLatin1Char('\n'));
    }
    // A column named in the table that the scripts do not have is a mistake
    // of the table, not a column left as it was.
    for (size_t i = 0; i < std::size(kTrocas); ++i)
        for (const QString& c :
             QString::fromLatin1(kTrocas[i].colunas).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!usadas.count(QStringLiteral("%1|%2").arg(i).arg(c)))
                throw std::runtime_error("no column " + c.toStdString() + " of type " + kTrocas[i].de +
                                         " left for this row in the suite's scripts");
    return scripts;
}

QString DdlOutrosTipos()
{
    return ScriptsOutrosTipos().join(QLatin1Char('\n'));
}

void CopiaLinhas(const ConfigConexao& origem, const ConfigConexao& destino)
{
    Conexao de(origem);
    // A UTF8 connection carries any character into the UTF8 columns.
    Conexao para(comCharset(destino, "UTF8"));
    QStringList tabelas;
    {
        Consulta q(para);
        q.abre(
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                           "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
        for (; !q.eof(); q.proximo())
            tabelas << q.campo(0).asString();
    }
    TransacaoGuarda transacao(para);
    for (const QString& tabela : tabelas) {
        Consulta q(de);
        q.abre(QStringLiteral("SELECT * FROM ") + tabela);
        QStringList colunas, marcas;
        for (int i = 0; i < q.quantidadeCampos(); ++i) {
            colunas << QString::fromLatin1(q.coluna(i).nome);
            marcas << QStringLiteral("?");
        }
        ComandoPreparado insere(
            para, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (; !q.eof(); q.proximo()) {
            QVariantList valores;
            for (int i = 0; i < q.quantidadeCampos(); ++i)
                valores << q.campo(i).valor();
            insere.executa(valores);
        }
    }
    transacao.confirma();
}

void SemeiaForaDoWindows1252(const ConfigConexao& referencia, const ConfigConexao& outros)
{
    Conexao ref(comCharset(referencia, "WIN1252"));
    semeia(ref, false);
    Conexao alt(comCharset(outros, "UTF8"));
    semeia(alt, true);
}
