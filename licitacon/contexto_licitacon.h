#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The run context: everything a LICITACON writer reads, fixed by the driver
// before the first writer starts. Writers receive it read-only.
struct ContextoLicitacon {
    QString ANO;         // year of the end date
    QString CaminhoTXT;  // output folder, ending with the separator
    QString zeros = QStringLiteral("000000");
    QDate DtIniLC, DtFimLC;
    QString sDtIniLC, sDtFimLC;                     // dd.mm.yyyy, the form of SQL date literals
    QString CabecalhoLC;                            // the header line less its count
    QString AnoInicialLC = QStringLiteral("1899");  // first procurement year reported (LICANO)
    QString Layout;                                 // "1.3" or "1.4" (VersaoLayoutLicitacon)

    bool porGrupo = false;
    qint64 codigo = 0;       // the entity, or the group, chosen
    QList<qint64> empresas;  // the entities the filter selects
    QString FILTRO_EMPRESA;  // " AND TABEMPRESA.EMPRESA = '1' " or " AND (TABEMPRESA.EMPRESA=1 OR ...)"
    QString CNPJ, NOMEENTIDADE;

    bool layout14() const { return Layout == QLatin1String("1.4"); }

    // FILTRO_EMPRESA for a statement whose entity column is alias.EMPRESA.
    QString FiltroPara(const QString& alias) const
    {
        QString f = FILTRO_EMPRESA;
        f.replace(QLatin1String("TABEMPRESA."), alias + QLatin1Char('.'));
        return f;
    }
};

// The header line less its last field (the line count): CNPJ (14 digits),
// 1 January, the last day of the end date's month, the day of the run and
// the entity name, each followed by "|".
QString MontaCabecalhoLC(const QString& cnpj, const QString& ano, const QString& dataFim,
                         const QString& anoExercicio, const QDate& hoje, const QString& nomeEntidade);
