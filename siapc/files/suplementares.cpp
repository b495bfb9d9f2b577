// CADASTRO.txt and LEIAME.txt, the supplementary files sent with the journal:
// the people responsible for the entity and its data (one line per row of
// TCERS_CADASTRO, each person a creditor of DESFOR) and one free-text note.
// Texts keep their accents; a line break inside one becomes a blank, so a
// record never spills onto a second line.

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"
#include "siapc/itens_siapc.h"

namespace {

// The rows of the run's entities. Ordered by the key, so that "the last row"
// LEIAME reads is always the same one.
QString SqlCadastro(const ContextoSiapc& c)
{
    return QStringLiteral(
               "select   a.SEQUENCIA, a.OBS, a.OBS30,   b.NOME as NOME_RESPENTE, b.CARGO as CARGO_RESPENTE,  "
               " "
               "c.NOME as NOME_RESPENTE_EPOCA, c.CARGO as CARGO_RESPENTE_EPOCA,   d.NOME as "
               "NOME_EMPRESA_PREST, "
               "d.TELEF as TELEF_EMPRESA_PREST,   e.NOME as NOME_RESPEMP_PREST,   f.NOME as "
               "NOME_RESPGERADADOS, "
               "f.CARGO as CARGO_RESPGERADADOS,   g.NOME as NOME_CONTABILISTA, g.CRCINSC as "
               "CRCINSC_CONTABILISTA,   h.NOME as NOME_CONTRINT, h.CARGO as CARGO_CONTRINT from "
               "TCERS_CADASTRO a "
               "left join DESFOR b on b.CODIF = a.CODIF_RESPENTE left join DESFOR c on c.CODIF = "
               "a.CODIF_RESPENTE_EPOCA left join DESFOR d on d.CODIF = a.CODIF_EMPRESA_PREST left join "
               "DESFOR e "
               "on e.CODIF = a.CODIF_RESPEMP_PREST left join DESFOR f on f.CODIF = a.CODIF_RESPGERADADOS "
               "left "
               "join DESFOR g on g.CODIF = a.CODIF_CONTABILISTA left join DESFOR h on h.CODIF = "
               "a.CODIF_CONTRINT where a.SEQUENCIA is not null ") +
           c.FiltroPara(QStringLiteral("a")) + QStringLiteral(" order by a.SEQUENCIA");
}

// The note of the last row CADASTRO wrote: the same rows in the same order,
// read from the end.
QString SqlLeiame(const ContextoSiapc& c)
{
    return QStringLiteral("select a.OBS from TCERS_CADASTRO a where a.SEQUENCIA is not null ") +
           c.FiltroPara(QStringLiteral("a")) + QStringLiteral(" order by a.SEQUENCIA desc rows 1");
}

}  // namespace

void CADASTRO(const ContextoSiapc& c, EscritaPAD& e)
{
    const QString periodo = CampoNumerico(DataDDMMAAAA(c.DtIni), 8) + CampoNumerico(DataDDMMAAAA(c.DtFim), 8);
    const QString entidade = CompletaDireita(14, c.CNPJ) + TextoCadastro(c.NOMEENTIDADE, 30);
    e.escreve(SqlCadastro(c), [&](const Consulta& r, LinhaPAD& l) {
        const auto texto = [&r](const char* coluna, int n) {
            return TextoCadastro(r.campo(coluna).asString(), n);
        };
        l << CampoNumerico(r.campo("SEQUENCIA").asString(), 10)                     // 1
          << periodo                                                                // 11, 19
          << CampoNumerico(DataDDMMAAAA(QDate::currentDate()), 8)                   // 27 generated on
          << entidade                                                               // 35, 49
          << texto("NOME_RESPENTE", 30) << texto("CARGO_RESPENTE", 30)              // 79, 109
          << texto("NOME_RESPENTE_EPOCA", 30) << texto("CARGO_RESPENTE_EPOCA", 30)  // 139, 169
          << texto("NOME_EMPRESA_PREST", 30) << texto("TELEF_EMPRESA_PREST", 15)    // 199, 229
          << texto("NOME_RESPEMP_PREST", 30)                                        // 244
          << texto("NOME_RESPGERADADOS", 30) << texto("CARGO_RESPGERADADOS", 30)    // 274, 304
          << texto("NOME_CONTABILISTA", 30) << texto("CRCINSC_CONTABILISTA", 15)    // 334, 364
          << texto("NOME_CONTRINT", 30) << texto("CARGO_CONTRINT", 30)              // 379, 409
          << texto("OBS30", 30);                                                    // 439
    });
}

void LEIAME(const ContextoSiapc& c, EscritaPAD& e)
{
    e.escreveCom([&](Emissor& emissor) {
        Consulta q(e.conexao(), QStringLiteral("cdsAux"));
        q.abre(SqlLeiame(c));
        const QString obs = q.eof() ? QString() : q.campo("OBS").asString();
        q.fecha();
        // The whole note goes; a blank one is said so.
        emissor.escreve(obs.trimmed().isEmpty() ? CompletaDireita(100, QStringLiteral("Sem Informações"))
                                                : TextoCadastro(obs, 1024));
    });
}
