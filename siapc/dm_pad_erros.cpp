// The error log of a SIAPC run: one row per record with bad data.

#include "app/configuracao.h"
#include "siapc/dm_pad.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// One log column: its name, its kind, and its width (0 for the memo, which has none).
struct ColunaLog {
    const char* nome;
    TipoCampo tipo;
    int tamanho;
};
// This order fixes both the dataset's fields and the FIELD elements of the saved XML.
const ColunaLog kColunas[] = {
    {"SEQ", TipoCampo::Texto, 10},       {"STATUS", TipoCampo::Texto, 1}, {"TIPO", TipoCampo::Texto, 60},
    {"ID", TipoCampo::Texto, 60},        {"ERRO", TipoCampo::Texto, 256}, {"SOLUCAO", TipoCampo::Memo, 0},
    {"CORRIGIR", TipoCampo::Texto, 250},
};

}  // namespace

void TdmPAD::CriaLogErros()
{
    std::vector<DefinicaoCampo> campos;
    for (const ColunaLog& c : kColunas)
        campos.push_back({QString::fromLatin1(c.nome), c.tipo, c.tamanho});
    cdsXML_Erros.defineCampos(std::move(campos));
    cdsXML_Erros.criaConjunto();
    // The log is saved as soon as it is created, so any log file already under that name is
    // replaced by an empty one.
    SalvaLogErros(PastaPrograma() + QStringLiteral("LOG_ERROS_TRCERS.XML"));
}

void TdmPAD::RegistraErro(const QString& codigo, const QString& solucao, const QString& erro,
                          const QString& id, const QString& tipo)
{
    // The flag is set even when the error below turns out to be a duplicate.
    errosNoArquivo_ = true;
    if (!cdsXML_Erros.ativo())
        CriaLogErros();
    // One row per TIPO and ID pair: a later error for the same pair is dropped and the first one
    // stays.
    if (cdsXML_Erros.localiza({QStringLiteral("TIPO"), QStringLiteral("ID")}, {tipo, id}, true))
        return;
    cdsXML_Erros.insere();
    // Each value is cut to its column's width; SOLUCAO is kept whole as a memo, and CORRIGIR holds
    // its first 250 characters.
    cdsXML_Erros.setValor(u"SEQ", codigo.left(10));
    cdsXML_Erros.setValor(u"STATUS", QStringLiteral("E"));
    cdsXML_Erros.setValor(u"TIPO", tipo.left(60));
    cdsXML_Erros.setValor(u"ID", id.left(60));
    cdsXML_Erros.setValor(u"ERRO", erro.left(256));
    cdsXML_Erros.setValor(u"SOLUCAO", solucao);
    cdsXML_Erros.setValor(u"CORRIGIR", solucao.left(250));
    cdsXML_Erros.grava();
    // Set only when a new row was actually written.
    ErroNaGeracao = 1;
}

bool TdmPAD::SalvaLogErros(const QString& arquivo) const
{
    // Until commit, the previous log stays whole under its name.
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
    for (const ColunaLog& c : kColunas) {
        x.writeEmptyElement(QStringLiteral("FIELD"));
        x.writeAttribute(QStringLiteral("attrname"), QString::fromLatin1(c.nome));
        // The memo column is described as bin.hex with subtype Text; the text columns as string
        // with their WIDTH.
        if (c.tipo == TipoCampo::Memo) {
            x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
            x.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        } else {
            x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
            x.writeAttribute(QStringLiteral("WIDTH"), QString::number(c.tamanho));
        }
    }
    x.writeEndElement();  // FIELDS
    x.writeEmptyElement(QStringLiteral("PARAMS"));
    x.writeEndElement();  // METADATA
    x.writeStartElement(QStringLiteral("ROWDATA"));
    // With no active dataset, ROWDATA is written empty.
    if (cdsXML_Erros.ativo()) {
        for (int i = 0; i < cdsXML_Erros.quantidade(); ++i) {
            x.writeEmptyElement(QStringLiteral("ROW"));
            for (int c = 0; c < cdsXML_Erros.quantidadeCampos(); ++c) {
                const QVariant v = cdsXML_Erros.valorNaLinha(i, c);
                // A null or invalid value gets no attribute at all on its ROW.
                if (v.isValid() && !v.isNull())
                    x.writeAttribute(cdsXML_Erros.definicao(c).nome, v.toString());
            }
        }
    }
    x.writeEndElement();  // ROWDATA
    x.writeEndElement();  // DATAPACKET
    x.writeEndDocument();
    // The answer is commit's result; false also comes earlier, from a failed open.
    return f.commit();
}
