// DECRETO.txt: one line per budget alteration of kinds 1 to 4 with the law
// and the decree that made it. Its rows are checked on the way: a failed
// check goes to the error log and the row is written all the same.

#include "siapc/files/decreto.h"

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

#include <QStringList>

namespace {

// The values of one alteration the checks and the line read.
struct Alteracao {
    QString lei, decreto, ie, ficha, recurso;
    QDate dtlei, dtlan;
    Decimal credito, debito;
};

struct Verificacao {
    const char* codigo;
    bool (*falha)(const Alteracao&);
    const char* erro;
    const char* solucao;
    bool porFicha;  // identified by decree and allocation, not by the decree alone
};

// In the order they run. The log keeps one entry per id, so for each decree
// (or decree and allocation) only the first failure is reported.
const Verificacao kVerificacoes[] = {
    {"DEC_04", [](const Alteracao& a) { return a.recurso.trimmed().isEmpty(); },
     "Campo Origem do Recurso não é válido [1, 2, 3, 4, 5 ou 6].",
     "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
     "DECRETO E DEPOIS ALTERE A FICHA E INFORME UMA ORIGEM DE RECURSO VÁLIDA.",
     true},
    {"DEC_05", [](const Alteracao& a) { return a.lei.trimmed().isEmpty(); },
     "Campo Número da Lei não pode estar em branco.",
     "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
     "DECRETO E INFORME O NÚMERO DA LEI.",
     false},
    {"DEC_06", [](const Alteracao& a) { return a.dtlei.isNull(); }, "Campo Data da Lei não é válido.",
     "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
     "DECRETO E INFORME UMA DATA DE LEI VÁLIDA.",
     false},
    {"DEC_07", [](const Alteracao& a) { return a.decreto.trimmed().isEmpty(); },
     "Campo Número do Decreto não pode estar em branco.",
     "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
     "DECRETO E INFORME O NÚMERO DO DECRETO.",
     false},
    {"DEC_08", [](const Alteracao& a) { return a.dtlan.isNull(); }, "Campo Data do Decreto não é válido.",
     "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
     "DECRETO E INFORME UMA DATA DE LEI VÁLIDA.",
     false},
    {"DEC_10",
     [](const Alteracao& a) {
         const QString ie = a.ie.trimmed();
         return (ie == QLatin1String("2") || ie == QLatin1String("3") || ie == QLatin1String("4")) &&
                a.debito.unscaled > 0;
     },
     "Campo Valor de Crédito Adicional: não pode ser negativo.",
     "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
     "DECRETO E DEPOIS ALTERE A FICHA E INFORME O VALOR PARA CRÉDITO ADICIONAL COM VALOR POSITIVO.",
     true},
};

// A missing date is written as the zero date of the date system, 30/12/1899,
// the value the court's files have always carried for it (its check logs it).
QDate ouDataZero(const QDate& d)
{
    return d.isNull() ? QDate(1899, 12, 30) : d;
}

}  // namespace

QString SqlDecreto(const QString& filtroC, const QString& sDtFim)
{
    const QString colunas = QStringLiteral(
        "SELECT B.LEI, B.DTLEI, B.DECRETO, B.DTLAN, A.IE, A.FICHA, "
        "CASE WHEN A.VALOR >= 0.00 THEN A.VALOR ELSE 0.00 END AS CREDITO, "
        "CASE WHEN A.VALOR < 0.00 THEN (A.VALOR * (-1)) ELSE 0.00 END AS DEBITO, "
        "CASE WHEN A.IE = 1 AND COALESCE(A.TIPOANULA, '1') = '1' THEN '5' "
        "WHEN A.IE = 1 AND A.TIPOANULA IN ('2', '3') THEN '6' "
        "WHEN A.IE = 2 THEN '2' WHEN A.IE = 3 THEN '1' WHEN A.IE = 4 THEN '3' END AS RECURSO, ");
    const QString origem = QStringLiteral(
        " AS TIPO FROM DESALD A "
        "INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
        "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
        "WHERE A.IE <= 4 AND ");
    // A decree without a date stays in the file, where its check reports it;
    // left out, its alterations would vanish without a word.
    const QString periodo =
        QStringLiteral(" AND ((B.DTLAN <= '") + sDtFim + QStringLiteral("') OR (B.DTLAN IS NULL)) ");
    // Credit type by the allocation: initial budget, special credit, extraordinary credit.
    const char* const ramos[][2] = {
        {"1", "((C.DOTAC <> 0) OR (C.DOTAC = 0 AND C.CREDITO = 'OR'))"},
        {"2", "(C.DOTAC = 0 AND C.CREDITO = 'ES')"},
        {"3", "(C.DOTAC = 0 AND C.CREDITO = 'EX')"},
    };
    QStringList selects;
    for (const auto& [tipo, condicao] : ramos)
        selects << colunas + QLatin1String(tipo) + origem + QLatin1String(condicao) + periodo + filtroC;
    return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 3 ");
}

void DECRETO(const ContextoSiapc& c, EscritaPAD& e)
{
    const QString tipoErro = QStringLiteral("DECRETO");
    const QString sql = SqlDecreto(c.FiltroPara(QStringLiteral("C")), c.sDtFim);
    e.escreve(sql, [&](const Consulta& r, LinhaPAD& l) {
        const Alteracao a{
            r.campo("LEI").asString(),   r.campo("DECRETO").asString(),  r.campo("IE").asString(),
            r.campo("FICHA").asString(), r.campo("RECURSO").asString(),  r.campo("DTLEI").asDate(),
            r.campo("DTLAN").asDate(),   r.campo("CREDITO").asDecimal(), r.campo("DEBITO").asDecimal()};
        for (const Verificacao& v : kVerificacoes) {
            if (!v.falha(a))
                continue;
            QString id = QStringLiteral("DECRETO: ") + a.decreto;
            if (v.porFicha)
                id += QStringLiteral(", FICHA: ") + a.ficha;
            e.RegistraErro(QString::fromLatin1(v.codigo), QString::fromUtf8(v.solucao),
                         QString::fromUtf8(v.erro), id, tipoErro);
        }
        l << CompletaDireita(20, a.lei) << CampoNumerico(DataDDMMAAAA(ouDataZero(a.dtlei)), 8)
          << CompletaDireita(20, a.decreto) << CampoNumerico(DataDDMMAAAA(ouDataZero(a.dtlan)), 8)
          << CampoValor(ValorFixo(2, a.credito), 13) << CampoValor(ValorFixo(2, a.debito), 13)
          << CampoNumerico(r.campo("TIPO").asString(), 1) << CampoNumerico(a.recurso, 1);
    });
}
