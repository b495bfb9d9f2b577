// Dates and files: date fields, month ends, folders and line counts.

#include "format/funcoes.h"
#include "tests/format/impressao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Day and month take two digits and the year takes four, all zero-padded, so year 5 prints as
// 0005.
TEST(DataDDMMAAAA, EightDigitsAlsoForANullDate)
{
    EXPECT_EQ(DataDDMMAAAA(QDate(2016, 2, 29)), "29022016");
    EXPECT_EQ(DataDDMMAAAA(QDate(2024, 12, 1)), "01122024");
    EXPECT_EQ(DataDDMMAAAA(QDate(5, 1, 2)), "02010005");
    EXPECT_EQ(DataDDMMAAAA(QDate()), "00000000");  // a null date keeps the width
}

// 1900 is not a leap year (a century not divisible by 400), while 2000 is. Months 0 and 13 give 0
// instead of failing.
TEST(UltimoDiaMes, LeapYearsAndZeroOutsideTheMonths)
{
    const struct {
        int month, year, lastDay;
    } cases[] = {{2, 2016, 29}, {2, 2015, 28},  {2, 1900, 28}, {2, 2000, 29}, {1, 2024, 31},
                 {4, 2023, 30}, {12, 2023, 31}, {13, 2023, 0}, {0, 2023, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UltimoDiaMes(c.month, c.year), c.lastDay) << c.month << "/" << c.year;
}

// A path with native separators is accepted. A trailing separator of either kind, a file, a
// missing path and the empty text all give false.
TEST(DiretorioExiste, OnlyForAnExistingFolderWithoutTrailingSeparator)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("file.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(DiretorioExiste(dir.path()));
    EXPECT_TRUE(DiretorioExiste(QDir::toNativeSeparators(dir.path())));
    EXPECT_FALSE(DiretorioExiste(dir.path() + '/'));
    EXPECT_FALSE(DiretorioExiste(dir.path() + QDir::separator()));
    EXPECT_FALSE(DiretorioExiste(file));
    EXPECT_FALSE(DiretorioExiste(dir.filePath("missing")));
    EXPECT_FALSE(DiretorioExiste(""));
}

// Each call writes the bytes to a new numbered file in a temporary folder, so cases never share a
// file.
class ContaLinhasTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString name = dir.filePath(QString::number(++files) + ".txt");
        QFile f(name);
        // EXPECT, not ASSERT, because the helper returns a value. A failed open is recorded and
        // the name is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return name;
    }
    QTemporaryDir dir;
    int files = 0;
};

// A line break ends a line, and CR LF counts as one break. Text after the last break counts as one
// more line. So "a\r\nb" is 2 while "a\r\n" is 1.
TEST_F(ContaLinhasTest, CountsLinesWithOrWithoutFinalBreak)
{
    const struct {
        QByteArray bytes;
        qint64 lines;
    } cases[] = {
        {"", 0},
        {"a", 1},
        {"a\r\n", 1},
        {"a\r\nb", 2},
        {"a\nb\n", 2},
        {"\r\n\r\n", 2},
        {"HEADER\r\nline\r\nFINALIZADOR0000000001", 3},  // a file's trailer has no line break
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContaLinhas(write(c.bytes)), c.lines) << c.bytes.toStdString();
}

TEST_F(ContaLinhasTest, LargeFilesAcrossReadBlocks)
{
    const QByteArray line = "0123456789ABCD\r\n";  // 16 bytes: 4096 lines fill 64 KiB exactly
    EXPECT_EQ(ContaLinhas(write(line.repeated(4096))), 4096);
    // The single byte after the 64 KiB boundary has no break, yet it must still count as a line.
    EXPECT_EQ(ContaLinhas(write(line.repeated(4096) + "X")), 4097);
    EXPECT_EQ(ContaLinhas(write(line.repeated(100000))), 100000);
}

TEST_F(ContaLinhasTest, MissingFileHasNoLines)
{
    // A file that cannot be opened counts as zero lines rather than failing.
    EXPECT_EQ(ContaLinhas(dir.filePath("missing.txt")), 0);
}

}  // namespace
