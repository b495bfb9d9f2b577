/*
 * Three mapping windows built on JanelaRelacionamento, each set up by a DefinicaoRelacionamento.
 * The definition gives the table's SQL pieces, two filters, the key fields, the editable code
 * column, the grid columns, the report columns and how a row is turned into a report line and into
 * a description. The unit window adds a legend and a range check. The revenue window adds a name
 * lookup filled before each load, a check that the unit is analytic, and an optional copy of an
 * edited unit to every allocation of the same entity, followed by a reload. The entity window only
 * supplies its definition.
 */
#include "maintenance/relaciona_uni_orcam.h"

#include "base/mensageiro.h"
#include "db/comando.h"
#include "db/consulta.h"
#include "db/tdm.h"

#include <QListWidget>
#include <QMetaObject>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

using ColunaGrade = ModeloConjunto::Coluna;

// Reads a cell's display text by field name, so report lines show what the grid shows, including
// the computed NOMRE column.
QString texto(const ModeloConjunto& m, int linha, const char* campo)
{
    return m.data(m.index(linha, m.colunaDoCampo(QString::fromLatin1(campo))), Qt::DisplayRole).toString();
}

// Gives the trimmed text of a field in the dataset's current record, for the row descriptions.
QString valor(const ConjuntoCache& cds, const char* campo)
{
    return cds.texto(QString::fromLatin1(campo)).trimmed();
}

QStringList identificadores()
{
    QStringList l;
    // Each number is zero-padded to two digits, so 3 gives "03"; the list serves both as the
    // editable column's choices and as the check in validaCodigo.
    for (int i = 1; i <= 12; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

DefinicaoRelacionamento unidades()
{
    DefinicaoRelacionamento d;
    d.nome = QStringLiteral("FrmRelacionaUniOrcam");
    d.legenda =
        QStringLiteral("  Relacionamento dos Códigos da Unidade Orçamentária com os Códigos do SIAPC");
    d.sqlInicio = QStringLiteral("SELECT * FROM TABUNIDADE ");
    d.sqlFim = QStringLiteral(" ORDER BY CODLO ");
    // Both filters keep PODER below 90; the marked filter also keeps only units whose CODTCE is
    // empty or null.
    d.filtroLimpo = QStringLiteral(" WHERE PODER < 90 ");
    d.filtroMarcado = QStringLiteral(" WHERE ((CODTCE = '' OR CODTCE IS NULL) AND PODER < 90 ) ");
    d.chave = {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")};
    d.campoCodigo = QStringLiteral("CODTCE");
    d.colunas = {
        ColunaGrade::Fixa(QStringLiteral("PODER"), QStringLiteral("Poder")),
        ColunaGrade::Fixa(QStringLiteral("ORGAO"), QStringLiteral("Orgão")),
        ColunaGrade::Fixa(QStringLiteral("UNIDADE"), QStringLiteral("Unidade")),
        ColunaGrade::Editavel(QStringLiteral("CODTCE"), QStringLiteral("Identificador"), identificadores()),
        ColunaGrade::Fixa(QStringLiteral("NOME"), QStringLiteral("Nome"))};
    d.tituloRelatorio = QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA");
    d.colunasRelatorio = {{QStringLiteral("Unidade Orçamentária"), 6},
                          {QStringLiteral("Identificador"), 1.2, Qt::AlignHCenter}};
    d.linhaRelatorio = [](const ModeloConjunto& m, int i) {
        // Poder, órgão, unidade and name share the first report cell, with the code in the second.
        return QStringList{texto(m, i, "PODER") + QLatin1Char(' ') + texto(m, i, "ORGAO") + QLatin1Char(' ') +
                               texto(m, i, "UNIDADE") + QStringLiteral(" - ") + texto(m, i, "NOME"),
                           texto(m, i, "CODTCE")};
    };
    d.descreveLinha = [](const ConjuntoCache& cds) {
        return QStringLiteral("Poder %1, Orgão %2, Unidade %3 (%4)")
            .arg(valor(cds, "PODER"), valor(cds, "ORGAO"), valor(cds, "UNIDADE"), valor(cds, "NOME"));
    };
    return d;
}

DefinicaoRelacionamento receitas(std::function<QString(int linha)> nomeDaReceita)
{
    DefinicaoRelacionamento d;
    d.nome = QStringLiteral("FrmRelacionaRecUniOrcam");
    d.legenda =
        QStringLiteral("  Relacionamento dos Códigos da Receita com suas Respectivas Unidades Orçamentárias");
    d.sqlInicio = QStringLiteral("select a.empresa, a.ficha, a.codre, a.tipo_tce from recdis a ");
    d.sqlFim = QStringLiteral(" order by a.codre");
    // A single space adds no WHERE, so every allocation is listed; the marked filter keeps only
    // those without a TIPO_TCE.
    d.filtroLimpo = QStringLiteral(" ");
    d.filtroMarcado = QStringLiteral(" WHERE ((a.tipo_tce = '' OR a.tipo_tce IS NULL) ) ");
    d.chave = {QStringLiteral("FICHA")};
    d.campoCodigo = QStringLiteral("TIPO_TCE");
    d.colunas = {
        ColunaGrade::Fixa(QStringLiteral("EMPRESA"), QStringLiteral("Empresa")),
        ColunaGrade::Fixa(QStringLiteral("FICHA"), QStringLiteral("Ficha")),
        ColunaGrade::Fixa(QStringLiteral("CODRE"), QStringLiteral("Código Receita")),
        ColunaGrade::Calculada(QStringLiteral("NOMRE"), QStringLiteral("Nome"), std::move(nomeDaReceita)),
        ColunaGrade::Editavel(QStringLiteral("TIPO_TCE"), QStringLiteral("Un. Orçam."))};
    d.tituloRelatorio = QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA RECEITA");
    // The weights sum to 8.6, so the name column's 4.2 takes about half the line.
    d.colunasRelatorio = {{QStringLiteral("Ent."), 0.6, Qt::AlignRight},
                          {QStringLiteral("Ficha"), 0.8, Qt::AlignRight},
                          {QStringLiteral("Rubrica Receita"), 2},
                          {QStringLiteral("Nome"), 4.2},
                          {QStringLiteral("Un. Orçam."), 1, Qt::AlignHCenter}};
    d.linhaRelatorio = [](const ModeloConjunto& m, int i) {
        return QStringList{texto(m, i, "EMPRESA"), texto(m, i, "FICHA"), texto(m, i, "CODRE"),
                           texto(m, i, "NOMRE"), texto(m, i, "TIPO_TCE")};
    };
    d.descreveLinha = [](const ConjuntoCache& c) {
        return QStringLiteral("Ficha %1 (receita %2, entidade %3)")
            .arg(valor(c, "FICHA"), valor(c, "CODRE"), valor(c, "EMPRESA"));
    };
    return d;
}

DefinicaoRelacionamento entidades()
{
    DefinicaoRelacionamento d;
    d.nome = QStringLiteral("FrmRelacionaEntUniOrcam");
    d.legenda = QStringLiteral("  Relacionamento das Entidades com suas Respectivas Unidades Orçamentárias");
    d.sqlInicio = QStringLiteral("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a ");
    d.sqlFim = QStringLiteral(" order by a.empresa");
    d.filtroLimpo = QStringLiteral(" ");
    d.filtroMarcado = QStringLiteral(" WHERE ((a.tipo_tce4 = '' OR a.tipo_tce4 IS NULL) ) ");
    d.chave = {QStringLiteral("EMPRESA")};
    d.campoCodigo = QStringLiteral("TIPO_TCE4");
    d.colunas = {ColunaGrade::Fixa(QStringLiteral("EMPRESA"), QStringLiteral("Empresa")),
                 ColunaGrade::Fixa(QStringLiteral("NOME"), QStringLiteral("Nome")),
                 ColunaGrade::Editavel(QStringLiteral("TIPO_TCE4"), QStringLiteral("Un. Orçam."))};
    d.tituloRelatorio = QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA ENTIDADE");
    d.colunasRelatorio = {{QStringLiteral("Entidade"), 6},
                          {QStringLiteral("Un. Orçam."), 1.2, Qt::AlignHCenter}};
    d.linhaRelatorio = [](const ModeloConjunto& m, int i) {
        return QStringList{texto(m, i, "EMPRESA") + QStringLiteral(" - ") + texto(m, i, "NOME"),
                           texto(m, i, "TIPO_TCE4")};
    };
    d.descreveLinha = [](const ConjuntoCache& c) {
        return QStringLiteral("Empresa %1 (%2)").arg(valor(c, "EMPRESA"), valor(c, "NOME"));
    };
    return d;
}

}  // namespace

TFrmRelacionaUniOrcam::TFrmRelacionaUniOrcam(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : JanelaRelacionamento(dm, mensageiro, unidades(), pai)
{
}

void TFrmRelacionaUniOrcam::preencheLegenda(QListWidget& lista)
{
    // The twelve entries explain the identifiers "01" to "12" that validaCodigo accepts.
    lista.addItems({QStringLiteral("01 - Prefeitura Municipal"), QStringLiteral("02 - Câmara Municipal"),
                    QStringLiteral("03 - Secretaria da Educação"), QStringLiteral("04 - Secretaria da Saúde"),
                    QStringLiteral("05 - RPPS (exceto Autarquia) "),
                    QStringLiteral("06 - Autarquia (exceto RPPS) "), QStringLiteral("07 - Autarquia (RPPS)"),
                    QStringLiteral("08 - Fundação"), QStringLiteral("09 - Empresa Estatal Dependente"),
                    QStringLiteral("10 - Empresa Estatal Não Dependente"), QStringLiteral("11 - Consórcio"),
                    QStringLiteral("12 - Outras")});
}

bool TFrmRelacionaUniOrcam::validaCodigo(int, const QVariant& novo)
{
    const QString codigo = novo.toString();
    // An empty value clears the code and is accepted; anything else must match an identifier
    // exactly, so "1" is refused and "01" passes.
    if (codigo.isEmpty() || identificadores().contains(codigo))
        return true;
    mensageiro_.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                         QStringLiteral("Intervalo de valor permitido é de: \"01\" à \"12\"!"));
    return false;
}

// The lambda captures this and is called for each row when the grid needs the name; it looks up
// the row's trimmed CODRE in nomesReceita_, and a code missing from the valid chart gives an empty
// name.
TFrmRelacionaRecUniOrcam::TFrmRelacionaRecUniOrcam(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : JanelaRelacionamento(dm, mensageiro, receitas([this](int linha) {
                               // The name is looked up by the revenue code in the chart of valid codes.
                               const ConjuntoCache& cds = CdsGrid();
                               return nomesReceita_.value(
                                   TextoDoValor(cds.valorNaLinha(linha, cds.indice(u"CODRE"))).trimmed());
                           }),
                           pai)
{
}

// The names are rebuilt on every load so they follow changes to RECTAB; keys are trimmed to match
// the trimmed lookup, and a repeated CODRE keeps the last name read.
void TFrmRelacionaRecUniOrcam::antesDeCarregar()
{
    // cdsRecTab is read again with every load of the grid.
    nomesReceita_.clear();
    Consulta q(dm_.Conexao, QStringLiteral("cdsRecTab"));
    q.abre(QStringLiteral("SELECT CODRE, NOMRE, NIVEL, TIPO FROM RECTAB WHERE VALIDO = 'S' ORDER BY CODRE"));
    for (; !q.eof(); q.proximo())
        nomesReceita_.insert(q.campo("CODRE").asString().trimmed(), q.campo("NOMRE").asString().trimmed());
}

// Characters three and four decide: "0100" is refused and "0101" passes; an empty or shorter code
// has no "00" there and is accepted.
bool TFrmRelacionaRecUniOrcam::validaCodigo(int, const QVariant& novo)
{
    // An organ ends in "00"; revenues belong to a unit.
    if (novo.toString().mid(2, 2) != QLatin1String("00"))
        return true;
    mensageiro_.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                         QStringLiteral("A Unidade Orçamentária deve ser analítica!"));
    return false;
}

void TFrmRelacionaRecUniOrcam::codigoAlterado(int linha, const QVariant&)
{
    // Answering no leaves only the edited row changed, among the grid's pending edits.
    if (!pergunta(kAtencao, QStringLiteral("Deseja replicar a Unidade Orçamentária para outras Receitas da "
                                           "mesma entidade?")))
        return;
    ConjuntoCache& cds = CdsGrid();
    // The unit and the entity are taken from the edited row before any reload, and the entity is
    // captured by value for the queued call.
    const QVariant unidade = cds.valorNaLinha(linha, cds.indice(u"TIPO_TCE"));
    const QVariant empresa = cds.valorNaLinha(linha, cds.indice(u"EMPRESA"));
    // Written at once, whatever happens to the grid's other edits.
    dm_.qrAtualiza.executa(QStringLiteral("update recdis set TIPO_TCE = ? where empresa = ?"),
                           {unidade, empresa});
    // The grid is reloaded once the cell's editor is done with it; the edits
    // of other entities stay, those of this entity gave way to the copy.
    QMetaObject::invokeMethod(
        this,
        [this, empresa] {
            protegido([&] {
                carregaGrade(false, [&](const std::function<QVariant(const QString&)>& valor) {
                    // ComparaValores returning zero marks a row of the entity whose allocations
                    // were just overwritten.
                    return ComparaValores(valor(QStringLiteral("EMPRESA")), empresa) == 0;
                });
            });
        },
        Qt::QueuedConnection);
}

// Only the definition is supplied; this window overrides no hooks.
TFrmRelacionaEntUniOrcam::TFrmRelacionaEntUniOrcam(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : JanelaRelacionamento(dm, mensageiro, entidades(), pai)
{
}
