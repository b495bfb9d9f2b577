// The frame every generated file goes through, written into memory: header
// and trailer of the line format, the count, states, the stop request.

#include "base/erro.h"
#include "geracao/quadro.h"
#include "tests/support/observador_gravador.h"

#include <QBuffer>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using Estado = ObservadorGeracao::Estado;

// A file kept in memory; conclui() makes it visible, as a rename would.
class DestinoMemoria : public Destino {
public:
    // Constructed by the factory set in the fixture, so every destination writes into that
    // fixture's map, and the map must outlive it.
    DestinoMemoria(QString nome, QMap<QString, QByteArray>& concluidos)
        : nome_(std::move(nome)), fim_(concluidos)
    {
        // Opened at construction so the frame can write to dispositivo() right away; nothing is
        // readable until conclui().
        buffer_.open(QIODevice::WriteOnly);
    }
    QIODevice& dispositivo() override { return buffer_; }
    // Only here does the file show up in the map; a write that throws before conclui() leaves no
    // entry, which the last test relies on.
    void conclui() override { fim_[nome_] = buffer_.data(); }
    QString caminho() const override { return QStringLiteral("/memoria/") + nome_; }
    qint64 tamanho() const override { return buffer_.size(); }

private:
    QString nome_;
    QMap<QString, QByteArray>& fim_;
    QBuffer buffer_;
};

// Header before the lines, trailer with the count after them.
class FormatoRodape : public FormatoArquivo {
public:
    // The count is ignored in the header; the trailer carries it with no line break after it, e.g.
    // two lines give "FIM2".
    QString cabecalho(qint64) const override { return QStringLiteral("CAB\r\n"); }
    QString rodape(qint64 n) const override { return QStringLiteral("FIM%1").arg(n); }
};

// The count in the header, as the delimited files have it.
class FormatoContagem : public FormatoArquivo {
public:
    bool cabecalhoContaLinhas() const override { return true; }
    // The count includes the header itself: two detail lines give "CAB|3", none give "CAB|1";
    // cabecalhoContaLinhas() makes the frame put the final count into the header at the start.
    QString cabecalho(qint64 n) const override { return QStringLiteral("CAB|%1\r\n").arg(n + 1); }
    QString rodape(qint64) const override { return {}; }
};

class Quadro : public ::testing::Test {
protected:
    Quadro()
    {
        quadro.setAbreDestino(
            [this](const QString& nome) { return std::make_unique<DestinoMemoria>(nome, arquivos); });
        // After inicia(), each escreve() call reports exactly one status to obs.
        quadro.inicia(3);
    }
    // Each file gets the caption "legenda " plus its name, and every line is passed through the
    // Emissor in order.
    Estado escreve(const QString& nome, const FormatoArquivo& formato, const QStringList& linhas)
    {
        return quadro.escreve({nome, QStringLiteral("legenda ") + nome}, formato, [&](Emissor& e) {
            for (const QString& l : linhas)
                e.escreve(l);
        });
    }

    // Declared before quadro because members are built in declaration order, and quadro keeps
    // references to obs and parar.
    ObservadorGravador obs;
    std::atomic_bool parar{false};
    QuadroGeracao quadro{obs, parar};
    QMap<QString, QByteArray> arquivos;
};

TEST_F(Quadro, LineFormatsFrameTheDetailLines)
{
    // linhasNoStatus counts header and trailer lines too: B has 2 detail lines plus header and
    // trailer, giving 4; D has no trailer, giving 3; a file without data reports 0.
    struct Caso {
        const char* nome;
        const FormatoArquivo& formato;
        QStringList linhas;
        QByteArray esperado;
        Estado estado;
        int linhasNoStatus;
    };
    const FormatoRodape rodape;
    const FormatoContagem contagem;
    const Caso casos[] = {
        {"A.txt", rodape, {}, "CAB\r\nFIM0", Estado::SemDados, 0},
        {"B.txt", rodape, {"um", "dois"}, "CAB\r\num\r\ndois\r\nFIM2", Estado::Gerado, 4},
        {"C.txt", contagem, {}, "CAB|1\r\n", Estado::SemDados, 0},
        {"D.txt", contagem, {"x|", "y|"}, "CAB|3\r\nx|\r\ny|\r\n", Estado::Gerado, 3},
        // Windows-1252, and "?" for what it cannot hold.
        {"E.txt",
         rodape,
         {QString::fromUtf8("SÃO ŁÓDŹ")},
         "CAB\r\nS\xC3O ?\xD3"
         "D?\r\nFIM1",
         Estado::Gerado,
         3},
        // Outside the basic plane a character is two UTF-16 units, and one
        // character of a padded field: one "?" keeps the line's width. A
        // stray half of a pair is one "?" as well.
        {"F.txt", rodape, {QString::fromUtf8("A\U0001F600B")}, "CAB\r\nA?B\r\nFIM1", Estado::Gerado, 3},
        {"G.txt",
         rodape,
         {QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B\U0001F600")},
         "CAB\r\nA?B?\r\nFIM1",
         Estado::Gerado,
         3},
    };
    for (const Caso& c : casos) {
        // Reset so each case's single status lands at index 0.
        obs = ObservadorGravador();
        EXPECT_EQ(escreve(c.nome, c.formato, c.linhas), c.estado) << c.nome;
        EXPECT_EQ(arquivos.value(c.nome), c.esperado) << c.nome;
        ASSERT_EQ(obs.status.size(), 1) << c.nome;
        EXPECT_EQ(obs.status[0].estado, c.estado) << c.nome;
        EXPECT_EQ(obs.status[0].linhas, c.linhasNoStatus) << c.nome;
    }
    // Gerado cases ran above, so at least one file was exported.
    EXPECT_TRUE(quadro.algumExportado());
}

TEST_F(Quadro, LinesBeyondTheBufferKeepTheirCountAndOrder)
{
    QStringList linhas;
    // 20000 lines of 8 digits pass through the frame's buffer several times; the header and its
    // count must still come first.
    for (int i = 0; i < 20000; ++i)
        linhas << QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
    const FormatoContagem contagem;
    escreve("G.txt", contagem, linhas);
    const QByteArray b = arquivos.value("G.txt");
    EXPECT_TRUE(b.startsWith("CAB|20001\r\n00000000\r\n"));
    EXPECT_TRUE(b.endsWith("\r\n00019999\r\n"));
    // 20000 lines plus the header, and no trailer for this format.
    EXPECT_EQ(b.count('\n'), 20001);
}

TEST_F(Quadro, ALoggedErrorMarksOnlyItsFile)
{
    const FormatoRodape f;
    quadro.escreve({"A.txt", "A"}, f, [&](Emissor& e) {
        e.escreve("x");
        // Marked during A's writing, so only A ends ComErro, and B, written afterwards, is Gerado
        // again.
        quadro.marcaErroNoArquivo();
    });
    escreve("B.txt", f, {"y"});
    ASSERT_EQ(obs.status.size(), 2);
    EXPECT_EQ(obs.status[0].estado, Estado::ComErro);
    EXPECT_EQ(obs.status[1].estado, Estado::Gerado);
}

TEST_F(Quadro, TheStopIsSeenWhenTheFileIsCompleteAndAFailedFileLeavesNothing)
{
    const FormatoRodape f;
    // The stop is requested while A's status is being reported, after A is complete, so A is kept
    // whole even though the call throws OperacaoCancelada.
    obs.aoAdicionarStatus = [this](const QString&) { parar = true; };
    EXPECT_THROW(escreve("A.txt", f, {"x"}), OperacaoCancelada);
    EXPECT_EQ(arquivos.value("A.txt"), "CAB\r\nx\r\nFIM1");

    parar = false;
    obs.aoAdicionarStatus = nullptr;
    EXPECT_THROW(quadro.escreve({"B.txt", "B"}, f,
                                [](Emissor& e) {
                                    e.escreve("meio");
                                    // Thrown in the middle of the lines, so conclui() is never
                                    // reached and no B.txt appears.
                                    throw ErroArquivo(QStringLiteral("disco cheio"));
                                }),
                 ErroArquivo);
    EXPECT_FALSE(arquivos.contains("B.txt"));
}

}  // namespace
