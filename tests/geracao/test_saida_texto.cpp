// A generated file on a disk that fills up half-way: the user reads that the
// disk is full, and nothing is left under the file's name.

#include "base/erro.h"
#include "geracao/saida_texto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A 64 KiB tmpfs mounted on a temporary folder for the test's length; needs
// root (CI runs as root), else the test is skipped.
class DiscoPequeno {
public:
    DiscoPequeno()
    {
        montado_ = geteuid() == 0 && pasta_.isValid() &&
                   mount("tmpfs", QFile::encodeName(pasta_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~DiscoPequeno()
    {
        if (montado_)
            umount2(QFile::encodeName(pasta_.path()).constData(), MNT_DETACH);
    }
    bool montado() const { return montado_; }
    QString caminho(const QString& nome) const { return pasta_.filePath(nome); }

private:
    QTemporaryDir pasta_;
    bool montado_ = false;
};

TEST(SaidaTexto, FullDiskSaysSoAndLeavesNoFile)
{
    DiscoPequeno disco;
    if (!disco.montado())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString caminho = disco.caminho(QStringLiteral("EMPENHO.txt"));
    QString erro;
    {
        const std::unique_ptr<Destino> destino = DestinoArquivo(caminho);
        SaidaTexto saida(destino->dispositivo(), caminho);
        try {
            // Lines of 100 characters up to 200 KB, three times the disk.
            for (int i = 0; i < 2000; ++i)
                saida.escreve(QString(98, QLatin1Char('9')) + QStringLiteral("\r\n"));
            saida.descarrega();
            destino->conclui();
        } catch (const ErroArquivo& e) {
            erro = e.texto();
        }
    }
    EXPECT_EQ(erro,
              QStringLiteral("Erro gravando o arquivo %1: não há espaço livre no disco (No space left on "
                             "device)")
                  .arg(QDir::toNativeSeparators(caminho)));
    EXPECT_FALSE(QFile::exists(caminho));
}

}  // namespace
