#include "app/erros/apresenta_erro.h"

#include "app/erros/app_exception.h"
#include "app/erros/traduz_erro_banco.h"
#include "db/tdm.h"

#include <QCoreApplication>

namespace {

void mostra(const QList<MensagemErro>& mensagens, Mensageiro& mensageiro)
{
    for (const MensagemErro& m : mensagens)
        mensageiro.mensagem(m.icone, m.titulo, m.texto);
}

// Marks the connection as reset by the handler and attaches it again. A
// failure here must not raise a second message: the next use of the
// connection reports it.
void reiniciaConexao(Tdm& dm)
{
    try {
        dm.Conexao.tag = 1;
        dm.Conexao.desconecta();
        dm.Conexao.conecta();
    } catch (...) {
    }
}

void terminaPrograma()
{
    // Leaves every running event loop, modal ones included.
    QCoreApplication::exit(1);
}

}  // namespace

void ApresentaErro(std::exception_ptr erro, Mensageiro& mensageiro, Tdm* dm)
{
    try {
        const ApresentacaoErro a = AppException(erro, ContatosErro::DoKlavIni());
        mostra(a.mensagens, mensageiro);
        if (a.reconectar && dm)
            reiniciaConexao(*dm);
        if (a.terminar)
            terminaPrograma();
    } catch (...) {
        // Showing an error must never raise another one.
    }
}

bool TraduzErroBanco(const QString& texto, Mensageiro& mensageiro)
{
    const ApresentacaoErro a = TraducaoErroBanco(texto);
    mostra(a.mensagens, mensageiro);
    if (a.terminar)
        terminaPrograma();
    return true;
}
