// The functional-programmatic registries: the codes of earlier years (from
// the auxiliary file of the same name), then those of the database, every
// line opening with the year. The codes are the whole database's.
//
//   FUNCAO.TXT    86: year (4), FUNCAO (2),    NOME (80)
//   SUBFUNC.TXT   87: year (4), SUBFUNCAO (3), NOME (80)
//   PROGRAMA.TXT  88: year (4), PROGRAMA (4),  NOME (80)
//   PROJATIV.TXT  91: year (4), PROJATIV (5),  NOME (80), TIPO (2) always "02"
// Codes are zero-filled, names blank-filled.

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"

namespace {

struct Classificacao {
    const char* sql;
    const char* coluna;
    int digitos;
    bool comTipo;  // PROJATIV closes with its kind
};

void escreve(const ContextoSiapc& c, EscritaPAD& e, const Classificacao& k)
{
    const QString ano = CampoNumerico(c.ANO, 4);
    const int largura = 4 + k.digitos + 80 + (k.comTipo ? 2 : 0);
    // A line of an earlier year holds at least the year and the code when the
    // name closes it (its trailing blanks may be gone); PROJATIV closes with
    // its kind, never blank.
    const LeiauteAnterior leiaute{largura, k.comTipo ? largura : 4 + k.digitos};
    EscreveCadastroComAnteriores(c, e, leiaute, QString::fromLatin1(k.sql),
                                 [&](const Consulta& r, LinhaPAD& l) {
                                     l << ano << CampoNumerico(r.campo(k.coluna).asString(), k.digitos)
                                       << TextoCadastro(r.campo("NOME").asString(), 80);
                                     if (k.comTipo)
                                         l << CampoNumerico(r.campo("TIPO").asString(), 2);
                                 });
}

}  // namespace

void FUNCAO(const ContextoSiapc& c, EscritaPAD& e)
{
    escreve(c, e,
            {"SELECT DISTINCT A.FUNCAO, A.NOME FROM TABFUNCAO A  ORDER BY A.FUNCAO", "FUNCAO", 2, false});
}

void SUBFUNC(const ContextoSiapc& c, EscritaPAD& e)
{
    escreve(c, e,
            {"SELECT DISTINCT A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A  ORDER BY A.SUBFUNCAO", "SUBFUNCAO", 3,
             false});
}

void PROGRAMA(const ContextoSiapc& c, EscritaPAD& e)
{
    escreve(c, e,
            {"SELECT DISTINCT A.PROGRAMA, A.NOME FROM TABPROGRAMA A  ORDER BY 1", "PROGRAMA", 4, false});
}

void PROJATIV(const ContextoSiapc& c, EscritaPAD& e)
{
    escreve(c, e,
            {"SELECT DISTINCT A.PROJATIV, A.NOME, 2 AS TIPO FROM TABPROJATIV A  ORDER BY 1", "PROJATIV", 5,
             true});
}
