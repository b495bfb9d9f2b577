#include "cli/opcoes.h"

#include <QDir>
#include <limits>

bool LeOpcoesComValor(const QStringList& a, const std::map<QString, QString*>& destinos,
                      const QString& comando, QTextStream& err, QSet<QString>* dadas)
{
    for (int i = 0; i < a.size(); ++i) {
        const QString& o = a[i];
        const auto destino = destinos.find(o);
        if (destino == destinos.end()) {
            err << QStringLiteral("Opção desconhecida: %1 (ror-ar %2 --help)").arg(o, comando) << Qt::endl;
            return false;
        }
        if (i + 1 >= a.size() || a[i + 1].startsWith(QLatin1String("--"))) {
            err << QStringLiteral("Opção %1 sem valor.").arg(o) << Qt::endl;
            return false;
        }
        *destino->second = a[++i];
        if (dadas)
            dadas->insert(o);
    }
    return true;
}

bool ConfereEntidadeOuGrupo(const QString& entidade, const QString& grupo, QTextStream& err)
{
    if (entidade.isEmpty() == grupo.isEmpty()) {
        err << QStringLiteral("Informe --entidade ou --grupo (um dos dois).") << Qt::endl;
        return false;
    }
    const QString codigo = entidade.isEmpty() ? grupo : entidade;
    bool numero = false;
    codigo.toLongLong(&numero);
    if (!numero) {
        err << QStringLiteral("Código inválido: \"%1\".").arg(codigo) << Qt::endl;
        return false;
    }
    codigo.toInt(&numero);
    if (!numero) {
        err << QStringLiteral("Código fora do intervalo aceito (%1 a %2): \"%3\".")
                   .arg(std::numeric_limits<qint32>::min())
                   .arg(std::numeric_limits<qint32>::max())
                   .arg(codigo)
            << Qt::endl;
        return false;
    }
    return true;
}

bool ConferePastaSaida(const QString& saida, QString& caminho, QTextStream& err)
{
    if (saida.isEmpty() || !QDir(saida).exists()) {
        err << QStringLiteral("Pasta de saída não encontrada: \"%1\".").arg(saida) << Qt::endl;
        return false;
    }
    caminho = QDir(saida).absolutePath();
    return true;
}

bool PedeAjuda(const QStringList& argumentos, const char* ajuda, QTextStream& out)
{
    if (!argumentos.contains(QLatin1String("--help")) && !argumentos.contains(QLatin1String("-h")))
        return false;
    out << QString::fromUtf8(ajuda);
    return true;
}
