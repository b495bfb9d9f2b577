#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

// The text of a PDF as pdftotext (poppler-utils) lays it out, runs of blanks
// and line breaks collapsed to one blank; nothing when pdftotext is missing.
inline std::optional<QString> TextoDoPdf(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess extrai;
    extrai.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(extrai.waitForFinished());
    return QString::fromUtf8(extrai.readAllStandardOutput()).simplified();
}

// Each text of esperados in texto after the one before it; a failure for each
// one that is not.
inline void EsperaNaOrdem(const QString& texto, const QStringList& esperados)
{
    qsizetype desde = 0;
    for (const QString& esperado : esperados) {
        const qsizetype achado = texto.indexOf(esperado, desde);
        EXPECT_GE(achado, 0) << esperado.toStdString() << " after position " << desde
                             << " in: " << texto.toStdString();
        if (achado >= 0)
            desde = achado + esperado.size();
    }
}
