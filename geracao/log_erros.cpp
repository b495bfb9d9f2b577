/*
 * Rows enter through registra, where a key set beside the row list rejects a second row for the
 * same record, and salva writes them as an XML data packet: field metadata first, then one ROW
 * element per row in registration order. cria empties both containers together.
 */
#include "geracao/log_erros.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The columns of the saved data packet, in their order. SOLUCAO is a memo;
// CORRIGIR repeats the first 250 characters of the solution.
constexpr int kLarguraSeq = 10;
// These two widths are fixed for every log; ID and ERRO take theirs from the constructor.
constexpr int kLarguraTipo = 60;
constexpr int kLarguraCorrigir = 250;

// One FIELD element of the metadata.
struct ColunaXml {
    const char* nome;
    int largura;  // 0: the memo
};

}  // namespace

LogErros::LogErros(int larguraId, int larguraErro) : larguraId_(larguraId), larguraErro_(larguraErro) {}

// Both containers are cleared together; clearing only the rows would make the next run reject
// records that the previous run saw.
void LogErros::cria()
{
    linhas_.clear();
    chaves_.clear();
}

bool LogErros::registra(const QString& codigo, const QString& solucao, const QString& erro, const QString& id,
                        const QString& tipo)
{
    // Cutting before building the key makes two ids that share their first larguraId_ characters
    // the same record, as they would look identical in the log.
    const QString tipoNoLog = tipo.left(kLarguraTipo);
    const QString idNoLog = id.left(larguraId_);
    // The key as the log keeps it (cut to its widths), letter case ignored.
    const QString chave = tipoNoLog.toUpper() + QChar(0x1f) + idNoLog.toUpper();
    if (chaves_.contains(chave))
        return false;
    chaves_.insert(chave);
    // The solution is kept whole; CORRIGIR is cut from it only when saving.
    linhas_.push_back({codigo.left(kLarguraSeq), tipoNoLog, idNoLog, erro.left(larguraErro_), solucao});
    return true;
}

bool LogErros::salva(const QString& arquivo) const
{
    // The order here is the order of the FIELD elements; width 0 marks the memo column.
    const ColunaXml colunas[] = {
        {"SEQ", kLarguraSeq},   {"STATUS", 1},  {"TIPO", kLarguraTipo},         {"ID", larguraId_},
        {"ERRO", larguraErro_}, {"SOLUCAO", 0}, {"CORRIGIR", kLarguraCorrigir},
    };
    // QSaveFile replaces the target only on commit, so a failed save leaves any earlier file as it
    // was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("DATAPACKET"));
    x.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    x.writeStartElement(QStringLiteral("METADATA"));
    x.writeStartElement(QStringLiteral("FIELDS"));
    for (const ColunaXml& c : colunas) {
        x.writeEmptyElement(QStringLiteral("FIELD"));
        x.writeAttribute(QStringLiteral("attrname"), QLatin1StringView(c.nome));
        // The memo is declared as bin.hex with a Text subtype, every other column as a string with
        // its WIDTH.
        if (c.largura == 0) {
            x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
            x.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        } else {
            x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
            x.writeAttribute(QStringLiteral("WIDTH"), QString::number(c.largura));
        }
    }
    x.writeEndElement();  // FIELDS
    x.writeEmptyElement(QStringLiteral("PARAMS"));
    x.writeEndElement();  // METADATA
    x.writeStartElement(QStringLiteral("ROWDATA"));
    for (const LinhaLogErros& l : linhas_) {
        x.writeEmptyElement(QStringLiteral("ROW"));
        x.writeAttribute(QStringLiteral("SEQ"), l.seq);
        x.writeAttribute(QStringLiteral("STATUS"), kStatus);
        x.writeAttribute(QStringLiteral("TIPO"), l.tipo);
        x.writeAttribute(QStringLiteral("ID"), l.id);
        x.writeAttribute(QStringLiteral("ERRO"), l.erro);
        x.writeAttribute(QStringLiteral("SOLUCAO"), l.solucao);
        // CORRIGIR is derived here on each save, so it always matches SOLUCAO.
        x.writeAttribute(QStringLiteral("CORRIGIR"), l.solucao.left(kLarguraCorrigir));
    }
    x.writeEndElement();  // ROWDATA
    x.writeEndElement();  // DATAPACKET
    x.writeEndDocument();
    // commit fails if any write failed, so its result is the answer of the whole save.
    return f.commit();
}
