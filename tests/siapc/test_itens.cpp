// The table of SIAPC file items, and every writer in it run on an empty
// database: whatever a writer reads, its file keeps the frame.

#include "tests/siapc/geracao_teste.h"

#include <QRegularExpression>
#include <set>

namespace {

TEST(ItensSiapc, TheChecklistComesFirstAndTheJournalBringsItsCompanions)
{
    const auto itens = ItensSiapc();
    ASSERT_EQ(ChecklistSiapc().size(), static_cast<size_t>(kItensChecklist));
    std::set<QString> nomes, arquivos;
    int diarios = 0;
    for (size_t i = 0; i < itens.size(); ++i) {
        const ItemSiapc& item = itens[i];
        EXPECT_TRUE(nomes.insert(QString::fromLatin1(item.item)).second) << item.item;
        EXPECT_TRUE(arquivos.insert(QString::fromLatin1(item.arquivo).toUpper()).second) << item.arquivo;
        EXPECT_TRUE(QString::fromLatin1(item.arquivo).startsWith(QString::fromLatin1(item.item) + '.'))
            << item.item;
        EXPECT_EQ(item.tem(ComDiario), i >= static_cast<size_t>(kItensChecklist)) << item.item;
        diarios += item.tem(Diario) ? 1 : 0;
        EXPECT_EQ(IndiceItemSiapc(QString::fromLatin1(item.item).toLower()), static_cast<int>(i));
    }
    EXPECT_EQ(diarios, 1);
    EXPECT_EQ(IndiceItemSiapc(u"NADA"), -1);
}

class EscritoresVazios : public GeracaoTeste {};

TEST_F(EscritoresVazios, EveryWriterFramesItsFileOnAnEmptyDatabase)
{
    bimestre(6);
    for (const ItemSiapc& item : ChecklistSiapc()) {
        if (!item.escritor)
            continue;
        const QString nome = QString::fromLatin1(item.item);
        entrada.marcados.fill(false);
        entrada.marca(nome);
        obs = ObservadorGravador();
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto) << item.item;
        for (const ObservadorGravador::Status& s : obs.status) {
            const QStringList l = linhas(s.arquivo);
            ASSERT_GE(l.size(), 2) << s.arquivo.toStdString();
            // The journal and the files sent with it end their header with the remittance number.
            EXPECT_EQ(l[0].size(), item.tem(Diario) ? 130 : 118) << s.arquivo.toStdString();
            EXPECT_EQ(l.last(), "FINALIZADOR" + QString::number(l.size() - 2).rightJustified(10, '0'))
                << s.arquivo.toStdString();
        }
    }
}

}  // namespace
