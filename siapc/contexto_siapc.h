#pragma once

#include <QDate>
#include <QList>
#include <QString>

// SIAPC settings of table TCERS_PARAM, loaded when the window opens.
struct ParametrosSiapc {
    QString CampoContaDisp = QStringLiteral("a.CONTA,");
    QString TipoSIAPC = QStringLiteral("V");
    QString RelacionaFicha = QStringLiteral("N");
    QString RubZeros = QStringLiteral("0");
    QString Municipio;
    QString NomeModulo;
};

// The run context: everything a SIAPC writer reads, fixed by the preparation
// (TEM_ERRO) and completed by the driver before the first writer starts.
// Writers receive it read-only.
struct ContextoSiapc {
    QString ANO;            // CADCLI.MEXER, read at the preparation
    QString CaminhoTXT;     // output folder, ending with the separator
    QString CaminhoTXTAnt;  // folder of last December's files, ending with the separator
    QString zeros = QStringLiteral("000000");
    int bimestre = 0;
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim;  // dd.mm.yyyy, the form of SQL date literals
    int Mes_Inicio = 0, Mes_Fim = 0;

    bool porGrupo = false;
    qint64 codigo = 0;       // the entity, or the group, chosen
    QList<qint64> empresas;  // the entities the filter selects
    QString FILTRO_EMPRESA;  // " AND TABEMPRESA.EMPRESA = '1' " or " AND (TABEMPRESA.EMPRESA=1 OR ...)"
    QString CNPJ, NOMEENTIDADE;
    int TIPO_ENTIDADE = 0;   // for a group: 1 when it holds an entity of type 1

    QString CODIGO_REMESSA;  // taken when the journal is written
    ParametrosSiapc parametros;

    // FILTRO_EMPRESA with "TABEMPRESA" replaced by alias (and, when given,
    // "EMPRESA" by coluna), for a statement that names the entity otherwise.
    QString FiltroPara(const QString& alias, const QString& coluna = {}) const
    {
        QString f = FILTRO_EMPRESA;
        f.replace(QLatin1String("TABEMPRESA"), alias);
        if (!coluna.isEmpty())
            f.replace(QLatin1String("EMPRESA"), coluna);
        return f;
    }
};
