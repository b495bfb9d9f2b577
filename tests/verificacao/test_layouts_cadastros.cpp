// The layouts of the revenue, registry, cash-account, previous-year and
// supplementary SIAPC files: their fields tile the line.

#include "siapc/itens_siapc.h"
#include "verificacao/layout.h"

#include <QLatin1StringView>
#include <gtest/gtest.h>

namespace {

// The items whose layouts these are, in the order of their table.
const char* const kItens[] = {"BAL_REC",  "RECEITA",  "ORGAO",    "UNIORCAM", "FUNCAO",   "SUBFUNC",
                              "PROGRAMA", "PROJATIV", "RUBRICA",  "RECURSO",  "CREDOR",   "CTA_DISP",
                              "CTA_OPER", "BREC_ANT", "REC_ANT",  "BRUB_ANT", "CADASTRO", "LEIAME"};

TEST(LayoutsCadastros, EveryItemHasALayoutWhoseFieldsTileItsLine)
{
    for (const char* item : kItens) {
        SCOPED_TRACE(item);
        ASSERT_GE(IndiceItemSiapc(QString::fromLatin1(item)), 0);
        const LayoutArquivo* l = LayoutSiapc(QString::fromLatin1(item));
        ASSERT_NE(l, nullptr);
        // Each field starts where the one before it ends, and the last ends
        // at the line's end: no column is read twice or left unread.
        int proxima = 1;
        for (const CampoLayout& c : l->campos) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(c.inicio, proxima);
            EXPECT_GT(c.largura, 0);
            proxima = c.inicio + c.largura;
            EXPECT_EQ(CampoPorNome(*l, c.nome), &c) << "a name used twice";
            EXPECT_EQ(c.lista != nullptr, c.conteudo == Conteudo::Lista || c.conteudo == Conteudo::Fixo);
            EXPECT_TRUE(!c.sinalNaFrente || c.conteudo == Conteudo::Valor);
        }
        if (!l->campos.empty()) {
            EXPECT_EQ(proxima, l->tamanho + 1);
        }
    }
    EXPECT_EQ(LayoutSiapc(u"leiame")->tamanhoAlternativo, 100);
}

}  // namespace
