#include "db/comando.h"

#include "db/conexao.h"
#include "db/fb_interno.h"
#include "db/erro_banco.h"
#include "db/fb_parametros.h"

using namespace Firebird;

quint64 Comando::executa(const QString& sql, const QVariantList& parametros)
{
    sql_ = sql;
    return executa(parametros);
}

quint64 Comando::executa(const QVariantList& parametros)
{
    IAttachment* anexo = conexao_.anexo();
    IMaster* m = conexao_.master();
    ITransaction* explicita = conexao_.transacaoExplicita();
    fbi::Ref<ITransaction> propria(explicita ? nullptr : conexao_.novaTransacao(false));
    ITransaction* t = explicita ? explicita : propria.get();
    return fbi::protegido(m, [&] {
        fbi::Status status(m);
        ThrowStatusWrapper* st = status.get();
        try {
            const QByteArray texto = conexao_.codec().codifica(sql_);
            fbi::Ref<IStatement> cmd(
                anexo->prepare(st, t, static_cast<unsigned>(texto.size()), texto.constData(), 3, 0));
            fbi::MensagemEntrada entrada;
            fbi::preparaEntrada(conexao_, t, cmd.get(), parametros, entrada);
            cmd->execute(st, t, entrada.metadados, entrada.dados(), nullptr, nullptr);
            const quint64 linhas = cmd->getAffectedRecords(st);
            cmd.reset();
            if (propria) {
                propria->commit(st);
                propria.release();
            }
            return linhas;
        } catch (...) {
            if (propria) {
                fbi::Status s2(m);
                try {
                    propria->rollback(s2.get());
                    propria.release();
                } catch (const FbException&) {
                }
            }
            throw;
        }
    });
}

struct ComandoPreparado::Dados {
    fbi::Ref<IStatement> cmd;
    ITransaction* transacao = nullptr;
};

ComandoPreparado::ComandoPreparado(Conexao& conexao, const QString& sql)
    : conexao_(conexao), d_(std::make_unique<Dados>())
{
    IAttachment* anexo = conexao_.anexo();
    IMaster* m = conexao_.master();
    d_->transacao = conexao_.transacaoExplicita();
    if (!d_->transacao)
        throw ErroConjunto(QStringLiteral("A prepared command needs an active transaction"));
    fbi::protegido(m, [&] {
        fbi::Status status(m);
        const QByteArray texto = conexao_.codec().codifica(sql);
        d_->cmd.reset(anexo->prepare(status.get(), d_->transacao, static_cast<unsigned>(texto.size()),
                                     texto.constData(), 3, 0));
    });
}

ComandoPreparado::~ComandoPreparado() = default;

quint64 ComandoPreparado::executa(const QVariantList& parametros)
{
    if (conexao_.transacaoExplicita() != d_->transacao)
        throw ErroConjunto(QStringLiteral("The transaction of a prepared command has ended"));
    IMaster* m = conexao_.master();
    return fbi::protegido(m, [&] {
        fbi::Status status(m);
        fbi::MensagemEntrada entrada;
        fbi::preparaEntrada(conexao_, d_->transacao, d_->cmd.get(), parametros, entrada);
        d_->cmd->execute(status.get(), d_->transacao, entrada.metadados, entrada.dados(), nullptr, nullptr);
        return d_->cmd->getAffectedRecords(status.get());
    });
}
