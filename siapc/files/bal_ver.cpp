// BAL_VER.txt: the trial balance of the bimester without closing entries, one
// line per account, budget unit, financial/permanent indicator and resource
// link with the opening balance, the debits and credits and the closing
// balance. The statements and the line are shared with BVER_ENC.txt.
//
// Every amount of a line is correlated with its grouped row through C.BALCO,
// the account of the chart, and not through the monthly row's A.BALCO: both
// hold the same code by the join, but Firebird only accepts a sub-query in a
// grouped select list when it names grouped columns.

#include "siapc/files/bal_ver.h"

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

namespace {

QString Filtro(const QString& filtroEmpresa, const char* alias)
{
    QString f = filtroEmpresa;
    f.replace(QLatin1String("TABEMPRESA"), QLatin1String(alias));
    return f;
}

QString N(int mes)
{
    return QString::number(mes);
}

// The unit of a line: the entity's court budget unit for accounts that take
// entries, "0000" for the synthetic ones.
const QString kUnidade = QStringLiteral("CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END");

QString Colunas(const QString& recurso)
{
    return kUnidade +
           QStringLiteral(
               " AS UNIORCAM, C.BALCO, C.TITCO, C.TIPO, C.GRUPO, C.D_C, "
               "COALESCE(A.ISF, '-') AS ISF, ") +
           recurso + QStringLiteral(" AS RECURSO_VINCULADO, ");
}

const QString kSaldosMensais = QStringLiteral(
    " FROM CONPLA_TCE_MES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
    "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE ");

// A sum over the chosen entity's monthly balances of the grouped row's account and
// indicator (zero when there is no row).
QString SomaEntidade(const QString& soma, const QString& condicao, const QString& meses,
                     const QString& filtroX)
{
    return QStringLiteral("(SELECT COALESCE(SUM(") + soma +
           QStringLiteral(
               "), 0.00) FROM conpla_tce_mes Z INNER JOIN TABEMPRESA X ON X.empresa = Z.ug "
               "WHERE Z.balco = C.BALCO") +
           filtroX + QStringLiteral(" AND COALESCE(Z.ISF, '-') = COALESCE(A.ISF, '-') AND ") + condicao +
           QStringLiteral(" AND ") + meses + QLatin1Char(')');
}

// The same over the group's entities whose line has the grouped row's unit.
QString SomaGrupo(const QString& soma, const QString& condicao, int mes, const QString& filtroX)
{
    return QStringLiteral("(SELECT COALESCE(SUM(") + soma +
           QStringLiteral(
               "), 0.00) FROM conpla_tce_mes Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO "
               "INNER JOIN TABEMPRESA X ON X.empresa = Z.ug WHERE Z.balco = C.BALCO") +
           filtroX + QStringLiteral(" AND CASE WHEN Y.TIPO = 'A' THEN X.TIPO_TCE4 ELSE '0000' END = ") +
           kUnidade + QStringLiteral(" AND COALESCE(Z.ISF, '-') = COALESCE(A.ISF, '-') AND ") + condicao +
           QStringLiteral(" AND Z.mes IN (") + N(mes) + QStringLiteral("))");
}

// A debtor and a creditor balance netted: what is left on the larger side.
QString Netos(const QString& devedor, const QString& credor, const char* nomeDevedor, const char* nomeCredor)
{
    return QStringLiteral("CASE WHEN ") + devedor + QStringLiteral(" > ") + credor +
           QStringLiteral(" THEN ") + devedor + QStringLiteral(" - ") + credor +
           QStringLiteral(" ELSE 0.00 END AS ") + QLatin1String(nomeDevedor) +
           QStringLiteral(", CASE WHEN ") + credor + QStringLiteral(" >= ") + devedor +
           QStringLiteral(" THEN ") + credor + QStringLiteral(" - ") + devedor +
           QStringLiteral(" ELSE 0.00 END AS ") + QLatin1String(nomeCredor);
}

QString SaldosGrupo(const QString& coluna, int mes, const QString& filtroX, const char* devedor,
                    const char* credor)
{
    return Netos(SomaGrupo(QStringLiteral("Z.") + coluna,
                           QStringLiteral("Z.") + coluna + QStringLiteral(" >= 0.00"), mes, filtroX),
                 SomaGrupo(QStringLiteral("Z.") + coluna + QStringLiteral(" * -1"),
                           QStringLiteral("Z.") + coluna + QStringLiteral(" < 0.00"), mes, filtroX),
                 devedor, credor);
}

// A pair of journal sums of the grouped control-account row: its account,
// entity, source and indicator, in the months the condition gives.
QString SomaDiario(const char* coluna, const QString& periodo)
{
    return QStringLiteral("(SELECT COALESCE(SUM(X.") + QLatin1String(coluna) +
           QStringLiteral(
               "), 0.00) FROM CONDIA_TCE X WHERE X.BALCO LIKE '82111%' AND X.BALCO = C.BALCO "
               "AND X.UG = A.UG AND COALESCE(X.FONCODIGO, '0000') = COALESCE(A.FONCODIGO, '0000') "
               "AND COALESCE(X.ISF, '-') = COALESCE(A.ISF, '-')") +
           periodo + QLatin1Char(')');
}

QString SaldosDiario(const QString& periodo, const char* devedor, const char* credor)
{
    return Netos(SomaDiario("DEBIT", periodo), SomaDiario("CREDI", periodo), devedor, credor);
}

QString Valor(const Campo& campo)
{
    // A sum over no value is taken as zero.
    return CampoValor(ValorFixo(2, campo.asDecimal()), 13);
}

}  // namespace

QString SqlBalanceteEntidade(const MesesBalancete& m, const QString& filtro)
{
    const QString filtroX = Filtro(filtro, "X");
    const QString abertura = QStringLiteral("Z.mes IN (") + N(m.abertura) + QLatin1Char(')');
    const QString fechamento = QStringLiteral("Z.mes IN (") + N(m.fechamento) + QLatin1Char(')');
    // The movement of every month of the period, not only of its first and
    // last, so that a longer period still adds up to its closing balance.
    const QString movimento =
        QStringLiteral("Z.mes >= ") + N(m.movimentoDe) + QStringLiteral(" AND Z.mes <= ") + N(m.movimentoAte);
    QString valores = SomaEntidade(QStringLiteral("Z.saldo_inicial"),
                                   QStringLiteral("Z.saldo_inicial >= 0.00"), abertura, filtroX) +
                      QStringLiteral(" AS SALDO_ANTERIOR_DEVEDOR, ") +
                      SomaEntidade(QStringLiteral("Z.saldo_inicial * -1"),
                                   QStringLiteral("Z.saldo_inicial < 0.00"), abertura, filtroX) +
                      QStringLiteral(" AS SALDO_ANTERIOR_CREDOR, ");
    if (m.encerramento)
        valores += QStringLiteral(
            "COALESCE(SUM(A.DEBIT), 0.00) AS DEBITO, COALESCE(SUM(A.CREDI), 0.00) AS CREDITO, ");
    else
        valores +=
            SomaEntidade(QStringLiteral("Z.DEBIT"), QStringLiteral("Z.DEBIT >= 0.00"), movimento, filtroX) +
            QStringLiteral(" AS DEBITO, ") +
            SomaEntidade(QStringLiteral("Z.CREDI"), QStringLiteral("Z.CREDI >= 0.00"), movimento, filtroX) +
            QStringLiteral(" AS CREDITO, ");
    valores += SomaEntidade(QStringLiteral("Z.saldo_final"), QStringLiteral("Z.saldo_final >= 0.00"),
                            fechamento, filtroX) +
               QStringLiteral(" AS SALDO_ATUAL_DEVEDOR, ") +
               SomaEntidade(QStringLiteral("Z.saldo_final * -1"), QStringLiteral("Z.saldo_final < 0.00"),
                            fechamento, filtroX) +
               QStringLiteral(" AS SALDO_ATUAL_CREDOR");

    const QString linhas =
        m.encerramento ? QStringLiteral("(A.MES >= 11  AND A.MES <= 14)") : QStringLiteral("(A.MES <= 12)");
    const auto ramo = [&](const char* recurso, const char* conta) {
        return QStringLiteral("SELECT ") + Colunas(QLatin1String(recurso)) + valores + kSaldosMensais +
               QStringLiteral("(A.CREDI <> 0 OR A.DEBIT <> 0 OR A.SALDO_FINAL <> 0) AND ") + linhas +
               QStringLiteral(" AND ") + QLatin1String(conta) + Filtro(filtro, "B") +
               QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9");
    };
    return ramo("'0000'", "A.BALCO NOT LIKE '82111%'") + QStringLiteral(" UNION ") +
           ramo("'0001'", "A.BALCO LIKE '82111%'") + QStringLiteral(" ORDER BY 2,1");
}

QString SqlBalanceteGrupo(const MesesBalancete& m, const QString& filtro)
{
    const QString filtroX = Filtro(filtro, "X");
    const QString filtroB = Filtro(filtro, "B");

    // Branch 1: the monthly balances, netted over the group's entities.
    const QString ramo1 =
        QStringLiteral("SELECT '' AS UG, ") + Colunas(QStringLiteral("'0000'")) +
        SaldosGrupo(QStringLiteral("saldo_inicial"), m.abertura, filtroX, "SALDO_ANTERIOR_DEVEDOR",
                    "SALDO_ANTERIOR_CREDOR") +
        QStringLiteral(
            ", COALESCE(SUM(A.DEBIT), 0.00) AS DEBITO, COALESCE(SUM(A.CREDI), 0.00) AS CREDITO, ") +
        SaldosGrupo(QStringLiteral("saldo_final"), m.fechamento, filtroX, "SALDO_ATUAL_DEVEDOR",
                    "SALDO_ATUAL_CREDOR") +
        kSaldosMensais + QStringLiteral("(A.MES >= ") + N(m.movimentoDe) + QStringLiteral(" AND A.MES <= ") +
        N(m.movimentoAte) +
        QStringLiteral(") AND ((A.BALCO NOT LIKE '82111%') OR (A.BALCO = '821110000000000'))") + filtroB +
        QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9");

    // Branch 2: the resource-control accounts from the journal, per entity
    // and source.
    const QString mesX = QStringLiteral(" AND EXTRACT(MONTH FROM X.DATAE)");
    QString antes, periodo, ate;
    if (m.encerramento) {
        antes = mesX + QStringLiteral(" < (11) ");
        periodo = mesX + QStringLiteral(" IN (11,12,13,14) ");
    } else {
        antes = m.aberturaPorLancamentos
                    ? QStringLiteral(" AND X.IE = 1 ")
                    : mesX + QStringLiteral(" < (") + N(m.movimentoDe) + QStringLiteral(") ");
        // Every month of the period, as in branch 1; opening entries are not movements.
        periodo = mesX + QStringLiteral(" >= ") + N(m.movimentoDe) + mesX + QStringLiteral(" <= ") +
                  N(m.movimentoAte) + QStringLiteral(" AND X.IE > 1 ");
    }
    ate = mesX + QStringLiteral(" <= (") + N(m.fechamento) + QStringLiteral(") ");
    QString ramo2 =
        QStringLiteral("SELECT A.UG, ") + Colunas(QStringLiteral("COALESCE(A.FONCODIGO, '0000')")) +
        SaldosDiario(antes, "SALDO_ANTERIOR_DEVEDOR", "SALDO_ANTERIOR_CREDOR") + QStringLiteral(", ") +
        SomaDiario("DEBIT", periodo) + QStringLiteral(" AS DEBITO, ") + SomaDiario("CREDI", periodo) +
        QStringLiteral(" AS CREDITO, ") + SaldosDiario(ate, "SALDO_ATUAL_DEVEDOR", "SALDO_ATUAL_CREDOR") +
        QStringLiteral(
            " FROM CONDIA_TCE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
            "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO");
    if (!m.encerramento)
        ramo2 += QStringLiteral(" AND A.IE > 1");
    ramo2 += QStringLiteral(" WHERE A.BALCO LIKE '82111%'") + filtroB;
    if (m.encerramento)
        ramo2 += QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) IN (11,12,13,14)");
    ramo2 += QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9");

    return ramo1 + QStringLiteral(" UNION ") + ramo2 + QStringLiteral(" ORDER BY 3,9,2");
}

void EscreveBalancete(const ContextoSiapc& c, EscritaPAD& e, const MesesBalancete& meses)
{
    const QString sql = c.porGrupo ? SqlBalanceteGrupo(meses, c.FILTRO_EMPRESA)
                                   : SqlBalanceteEntidade(meses, c.FILTRO_EMPRESA);
    e.escreve(sql, [](const Consulta& r, LinhaPAD& l) {
        const QString balco = r.campo("BALCO").asString();
        const QString tipo = r.campo("TIPO").asString();
        const QString isf = r.campo("ISF").asString().trimmed();
        l << CampoNumerico(balco, 20) << CampoNumerico(r.campo("UNIORCAM").asString(), 4)
          << Valor(r.campo("SALDO_ANTERIOR_DEVEDOR")) << Valor(r.campo("SALDO_ANTERIOR_CREDOR"))
          << Valor(r.campo("DEBITO")) << Valor(r.campo("CREDITO")) << Valor(r.campo("SALDO_ATUAL_DEVEDOR"))
          << Valor(r.campo("SALDO_ATUAL_CREDOR"))
          << CompletaDireita(148, RemoveQuebras(r.campo("TITCO").asString())) << CompletaDireita(1, tipo)
          << CampoNumerico(NivelConta(balco), 2) << QLatin1StringView(" ")
          << QLatin1StringView(tipo.trimmed() == QLatin1String("A") ? "S" : "N")
          << CompletaDireita(1, r.campo("GRUPO").asString())
          << (isf == QLatin1String("F") || isf == QLatin1String("P") ? isf : QStringLiteral(" "))
          << CompletaDireita(4, r.campo("RECURSO_VINCULADO").asString());
    });
}

void BAL_VER(const ContextoSiapc& c, EscritaPAD& e)
{
    MesesBalancete m;
    m.abertura = m.movimentoDe = c.Mes_Inicio;
    m.fechamento = m.movimentoAte = c.Mes_Fim;
    m.aberturaPorLancamentos = c.DtIni.isValid() && c.DtIni.day() == 1 && c.DtIni.month() == 1 &&
                               QString::number(c.DtIni.year()) == c.ANO;
    EscreveBalancete(c, e, m);
}
