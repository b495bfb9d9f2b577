/*
 * Date, month and directory helpers, plus a block-wise line counter for text files.
 */
#include "format/funcoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdlib>

QString DataDDMMAAAA(const QDate& date)
{
    // An invalid date is written as eight zeros.
    if (!date.isValid())
        return QStringLiteral("00000000");
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Only the year's last four digits are kept and any sign is dropped; for example, year 12345
    // gives 2345.
    y = std::abs(y) % 10000;
    const std::array<char16_t, 8> digits{char16_t(u'0' + d / 10),      char16_t(u'0' + d % 10),
                                         char16_t(u'0' + m / 10),      char16_t(u'0' + m % 10),
                                         char16_t(u'0' + y / 1000),    char16_t(u'0' + y / 100 % 10),
                                         char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QStringView(digits.data(), qsizetype(digits.size())).toString();
}

int UltimoDiaMes(int m, int y)
{
    // An out-of-range month gives 0 instead of asking QDate.
    if (m < 1 || m > 12)
        return 0;
    return QDate(y, m, 1).daysInMonth();
}

bool DiretorioExiste(const QString& path)
{
    // A path ending in a separator gives false even when that directory exists.
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(QDir::separator()))
        return false;
    return QFileInfo(path).isDir();
}

qint64 ContaLinhas(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened counts as having 0 lines.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Read in blocks: the files counted here can have millions of lines.
    static constexpr qint64 kBlock = 1 << 16;
    std::array<char, kBlock> buf;
    qint64 lines = 0;
    // Starting at '\n' makes an empty file count 0. A last line without a newline still counts, so
    // "a\nb" gives 1 + 1 = 2.
    char last = '\n';
    qint64 got = 0;
    while ((got = file.read(buf.data(), kBlock)) > 0) {
        lines += std::count(buf.data(), buf.data() + got, '\n');
        last = buf[got - 1];
    }
    return last == '\n' ? lines : lines + 1;
}
