#include "geracao/log_erros.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

struct ColunaLog {
    const char* nome;
    TipoCampo tipo;
    int tamanho;  // 0: taken from the log's own widths
};
const ColunaLog kColunas[] = {
    {"SEQ", TipoCampo::Texto, 10}, {"STATUS", TipoCampo::Texto, 1}, {"TIPO", TipoCampo::Texto, 60},
    {"ID", TipoCampo::Texto, 0},   {"ERRO", TipoCampo::Texto, 0},   {"SOLUCAO", TipoCampo::Memo, 0},
    {"CORRIGIR", TipoCampo::Texto, 250},
};

}  // namespace

LogErros::LogErros(int larguraId, int larguraErro)
    : larguraId_(larguraId), larguraErro_(larguraErro), cds_(nullptr, QStringLiteral("cdsXML_Erros"))
{
}

void LogErros::cria()
{
    std::vector<DefinicaoCampo> campos;
    for (const ColunaLog& c : kColunas) {
        const QString nome = QString::fromLatin1(c.nome);
        int tamanho = c.tamanho;
        if (nome == QLatin1String("ID"))
            tamanho = larguraId_;
        else if (nome == QLatin1String("ERRO"))
            tamanho = larguraErro_;
        campos.push_back({nome, c.tipo, tamanho});
    }
    cds_.defineCampos(std::move(campos));
    cds_.criaConjunto();
    chaves_.clear();
}

bool LogErros::registra(const QString& codigo, const QString& solucao, const QString& erro, const QString& id,
                        const QString& tipo)
{
    if (!cds_.ativo())
        cria();
    // The key as the dataset keeps it (cut to its columns), letter case ignored.
    const QString chave = tipo.left(60).toUpper() + QChar(0x1f) + id.left(larguraId_).toUpper();
    if (chaves_.contains(chave))
        return false;
    chaves_.insert(chave);
    cds_.insere();
    cds_.setValor(u"SEQ", codigo.left(10));
    cds_.setValor(u"STATUS", QStringLiteral("E"));
    cds_.setValor(u"TIPO", tipo.left(60));
    cds_.setValor(u"ID", id.left(larguraId_));
    cds_.setValor(u"ERRO", erro.left(larguraErro_));
    cds_.setValor(u"SOLUCAO", solucao);
    cds_.setValor(u"CORRIGIR", solucao.left(250));
    cds_.grava();
    return true;
}

bool LogErros::salva(const QString& arquivo) const
{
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
    for (int c = 0; c < cds_.quantidadeCampos(); ++c) {
        const DefinicaoCampo& d = cds_.definicao(c);
        x.writeEmptyElement(QStringLiteral("FIELD"));
        x.writeAttribute(QStringLiteral("attrname"), d.nome);
        if (d.tipo == TipoCampo::Memo) {
            x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
            x.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        } else {
            x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
            x.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.tamanho));
        }
    }
    x.writeEndElement();  // FIELDS
    x.writeEmptyElement(QStringLiteral("PARAMS"));
    x.writeEndElement();  // METADATA
    x.writeStartElement(QStringLiteral("ROWDATA"));
    if (cds_.ativo()) {
        for (int i = 0; i < cds_.quantidade(); ++i) {
            x.writeEmptyElement(QStringLiteral("ROW"));
            for (int c = 0; c < cds_.quantidadeCampos(); ++c) {
                const QVariant v = cds_.valorNaLinha(i, c);
                if (v.isValid() && !v.isNull())
                    x.writeAttribute(cds_.definicao(c).nome, v.toString());
            }
        }
    }
    x.writeEndElement();  // ROWDATA
    x.writeEndElement();  // DATAPACKET
    x.writeEndDocument();
    return f.commit();
}
