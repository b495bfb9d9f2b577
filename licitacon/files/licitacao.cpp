// LICITACAO.txt: one line per procurement of the run.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/fundamentacao.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Queries each procurement of the run and writes one line per row. sql starts from CADLIC,
// left-joins its commission, and adds correlated subqueries for the latest procurement event and
// the first winning supplier. SelecaoLicitacao restricts the rows using the DATAE column.
// LICITACAO reports a missing number or year, then derives the judgement type, legal basis and
// several flags from modality, phase, event and judgement level. It appends fields 1 to 55, plus
// two empty ones under layout14. Most flags test the modality code, with spaces removed or
// trimmed, against fixed lists through Em or UmDe.
QString sql(const ContextoLicitacon& c)
{
    // The latest procurement event up to the end date gives the phase and the event.
    const QString ultimoEvento = QStringLiteral(
        "(select first(1) x.%1 from TCERS_EVENTO x where x.NUMLIC = z.NLICITACAO and x.TIPO = 'L' "
        "and x.DT_EVENTO <= '%2' order by x.dt_evento desc, x.sq_evento desc)");
    // The first winning supplier.
    const QString vencedor = QStringLiteral(
        "(select first 1 %1 from CADPRO_FINAL x inner join DESFOR y on y.CODIF = x.CODIF where x.SUBEM = 1 "
        "and "
        "x.NUMLIC = a.NUMLIC order by x.CODIF)");
    // PROCLIC characters 1 to 6 give the process number and 8 to 9 its year; for example
    // '000123/24' yields '000123' and '24'. With no event, FASE falls back to 'INT' and EVENTO to
    // 'XXX'. A missing DISCR7 is judged as 'menor preco unitario'. Because of the left joins, a
    // procurement linked to several commissions can produce one row per commission.
    return QStringLiteral(
               "select a.NUMPRO as NR_LICITACAO, a.ANO as ANO_LICITACAO, a.PROCLIC, "
               "substring(a.PROCLIC from 1 for 6) as NR_PROCESSO, "
               "substring(a.PROCLIC from 8 for 2) as ANO_PROCESSO, "
               "cast(substring(a.DISCR from 1 for 500) as varchar(500)) as DESCRICAO, ") +
           ModalidadeSql(QStringLiteral("a.ESPECIETCE")) +
           QStringLiteral(
               " as CD_TIPO_MODALIDADE, "
               "case when a.OBRA = 'S' then 'S' else 'N' end as OBRA, "
               "TRIM(LOWER(COALESCE(a.DISCR7, 'menor preco unitario'))) as LICTIPO, "
               "coalesce(") +
           ultimoEvento.arg(QStringLiteral("TIPO_FASE"), c.sDtFimLC) +
           QStringLiteral(", 'INT') as FASE, coalesce(") +
           ultimoEvento.arg(QStringLiteral("TIPO_EVENTO"), c.sDtFimLC) +
           QStringLiteral(
               ", 'XXX') as EVENTO, a.VALOR, a.DTADJ, a.DTHOM, a.DTREAL as DT_ABERTURA, "
               "c.CODCOMISS, extract(year from c.DATA) as ANO_COMISSAO, c.TIPO, ") +
           vencedor.arg(TipoDocumentoSql(QStringLiteral("y"))) +
           QStringLiteral(" as TP_DOCUMENTO_FORNECEDOR, ") + vencedor.arg(QStringLiteral("y.AUDESP_NUMERO")) +
           QStringLiteral(" as NR_DOCUMENTO_FORNECEDOR, ") + NivelJulgamentoSql(QStringLiteral("a")) +
           QStringLiteral(" as TP_NIVEL_JULGAMENTO, ") + CaracteristicaObjetoSql(QStringLiteral("a")) +
           QStringLiteral(
               " as TP_CARACTERISTICA_OBJETO, a.ARTIGO_INCISO, a.VALOR1 as VL_HOMOLOGADO, "
               "a.DTENV as DT_INICIO_INSCR_CRED "
               "from CADLIC a left join LICITCOMISS b on b.NUMLIC = a.NUMLIC "
               "left join COMISSAO c on c.CODCOMISS = b.CODCOMISS "
               "inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC where 1 = 1") +
           SelecaoLicitacao(c, QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("DATAE")) +
           QStringLiteral(" order by 7,2,1");
}

}  // namespace

void LICITACAO(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // The missing-number and missing-year errors are only recorded; the line is still written
        // with the empty value.
        if (Aparado(r, "NR_LICITACAO").isEmpty())
            e.RegistraErroLC(
                "LIC01", "LICITAÇÃO: [vazio]", "Número da Licitação não informado.",
                "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DA LICITAÇÃO NÃO PODE ESTAR "
                "VAZIO.");
        if (Aparado(r, "ANO_LICITACAO").isEmpty())
            e.RegistraErroLC(
                "LIC02", "LICITAÇÃO: " + Texto(r, "PROCLIC"), "Ano da Licitação não informado.",
                "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O ANO DA LICITAÇÃO NÃO PODE ESTAR "
                "VAZIO.");

        const QString modalidade = Texto(r, "CD_TIPO_MODALIDADE");
        const QString mod = RemoveEspacos(modalidade);
        const QString m = modalidade.trimmed();
        const QString nivel = Aparado(r, "TP_NIVEL_JULGAMENTO");
        const QString fase = Texto(r, "FASE");
        // The trimmed judgement code is read by position. Its first three characters are the
        // judgement type for field 11, and characters 5 to 7 are the object type for field 9.
        const QString julgamento =
            TIPO_JULGAMENTO(modalidade, Texto(r, "OBRA"), Texto(r, "LICTIPO")).trimmed();
        const QString jjj = julgamento.left(3);
        const QString fundamentacao = CodigoFundamentacao(Texto(r, "ARTIGO_INCISO"));
        const QString inscricao = Aparado(r, "DT_INICIO_INSCR_CRED");
        const QString tpFornecedor = Texto(r, "TP_DOCUMENTO_FORNECEDOR");
        const QString nrFornecedor = Texto(r, "NR_DOCUMENTO_FORNECEDOR");
        // direta marks the PRD, PRI and RPO modalities, whose winning supplier goes to fields 50
        // and 51.
        const bool direta = Em(mod, "PRD,PRI,RPO");

        // Maps the latest event code to a letter: REO to R, EFC or EFH to F, EFI to D, and AND,
        // ANO or ENC to A. Any other code, including the 'XXX' default, gives an empty field. It
        // is used only for global judgement in field 30.
        auto seEvento = [&]() -> QString {
            const QString ev = Aparado(r, "EVENTO");
            if (ev == QLatin1String("REO"))
                return QStringLiteral("R");
            if (ev == QLatin1String("EFC") || ev == QLatin1String("EFH"))
                return QStringLiteral("F");
            if (ev == QLatin1String("EFI"))
                return QStringLiteral("D");
            if (UmDe(ev, {"AND", "ANO", "ENC"}))
                return QStringLiteral("A");
            return {};
        };

        // adjudicacao compares the trimmed phase, while homologado compares the phase as read.
        // homologado also requires global level and a modality outside PRD, PRI, RPO, CPC and MAI
        // before field 54 gets the homologated value.
        const bool adjudicacao = fase.trimmed() == QLatin1String("ADH");
        const bool homologado = Texto(r, "TP_NIVEL_JULGAMENTO") == QLatin1String("G") &&
                                fase == QLatin1String("ADH") && !Em(mod, "PRD,PRI,RPO,CPC,MAI");
        // When the legal basis is OUTC, fields 35 to 37 get the fixed values 14, 1 and 11947/09.
        const bool outc = RemoveEspacos(fundamentacao) == QLatin1String("OUTC");
        // For CPC with a credential start date, the same date fills fields 38 to 41; otherwise all
        // four are empty.
        const QString inscricaoCPC =
            Em(mod, "CPC") && !inscricao.isEmpty() ? Texto(r, "DT_INICIO_INSCR_CRED") : QString();
        // Field 15 is decided by the first matching list. N goes to ordinary and direct
        // modalities, R to RPO, and O to the credentialing and similar modalities; any other
        // modality gets an empty field.
        l << Texto(r, "NR_LICITACAO")                                   // 1
          << Texto(r, "ANO_LICITACAO")                                  // 2
          << modalidade                                                 // 3
          << Texto(r, "CODCOMISS")                                      // 4
          << Texto(r, "ANO_COMISSAO")                                   // 5
          << Texto(r, "TIPO")                                           // 6
          << Texto(r, "NR_PROCESSO")                                    // 7
          << Texto(r, "ANO_PROCESSO")                                   // 8
          << julgamento.mid(4, 3)                                       // 9 object type
          << fase                                                       // 10
          << jjj                                                        // 11 judgment type
          << Texto(r, "TP_NIVEL_JULGAMENTO")                            // 12
          << QString()                                                  // 13
          << Texto(r, "TP_CARACTERISTICA_OBJETO")                       // 14
          << (Em(mod, "CNC,PRE,PRP,RDC,CNV,TMP,LEI,CON,PRD,PRI") ? "N"  // 15
              : Em(mod, "RPO")                                   ? "R"
              : Em(mod, "CHP,CHC,RIN,MAI,CPP,CPC")               ? "O"
                                                                 : "")
          << QString()  // 16
          << (UmDe(m, {"CHP", "CNC", "CNV", "CPC", "CPP", "PRE", "PRP", "RDC", "RIN", "TMP"}) ? "N"
                                                                                              : "")  // 17
          << (nivel == QLatin1String("G") &&                                                         // 18
                      UmDe(m, {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"})
                  ? "N"
                  : "");
        // Fields 19 to 28 are appended empty in one call.
        l.vazios(10);                                                             // 19 to 28
        // Field 43 is N for RDC judged by MPR, TPR or MOP, and for PRP or PRE judged by MPR.
        l << "N"                                                                  // 29
          << (nivel == QLatin1String("G") ? seEvento() : QString())               // 30
          << QString() << QString()                                               // 31, 32
          << Texto(r, "DESCRICAO")                                                // 33
          << (Em(mod, "PRD,PRI") ? fundamentacao.trimmed() : QString())           // 34
          << (outc ? "14" : "") << (outc ? "1" : "") << (outc ? "11947/09" : "")  // 35 to 37
          << inscricaoCPC << inscricaoCPC << inscricaoCPC << inscricaoCPC         // 38 to 41
          << Valor(r, "VALOR")                                                    // 42
          << ((Em(mod, "RDC") && Em(jjj, "MPR,TPR,MOP")) || (Em(mod, "PRP,PRE") && Em(jjj, "MPR"))
                  ? "N"
                  : "")                                            // 43
          << (Em(mod, "CPC") ? "N" : "")                           // 44
          << "N"                                                   // 45
          << Texto(r, "DT_ABERTURA")                               // 46
          << Texto(r, "DTHOM")                                     // 47
          << Texto(r, "DTADJ")                                     // 48
          << "S"                                                   // 49
          << (direta ? tpFornecedor : QString())                   // 50
          << (direta ? nrFornecedor : QString())                   // 51
          << (adjudicacao ? QString() : tpFornecedor)              // 52
          << (adjudicacao ? QString() : nrFornecedor)              // 53
          << (homologado ? Valor(r, "VL_HOMOLOGADO") : QString())  // 54
          << "N";                                                  // 55
        // Layout 14 adds fields 56 and 57, both empty.
        if (c.layout14())
            l.vazios(2);  // 56, 57
    });
}
