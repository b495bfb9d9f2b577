#include "db/transacao.h"

#include "db/conexao.h"

TransacaoGuarda::TransacaoGuarda(Conexao& conexao)
    : conexao_(conexao), propria_(!conexao.emTransacao()), pendente_(propria_)
{
    if (propria_)
        conexao_.iniciaTransacao();
}

TransacaoGuarda::~TransacaoGuarda()
{
    if (!pendente_ || !conexao_.emTransacao())
        return;
    try {
        conexao_.desfaz();
    } catch (...) {
        // A destructor must not throw (it may be running because of another
        // exception); a transaction the engine failed to roll back is dropped
        // with the connection, which discards its work.
    }
}

void TransacaoGuarda::confirma()
{
    if (!pendente_)
        return;
    conexao_.confirma();
    pendente_ = false;
}

void TransacaoGuarda::desfaz()
{
    if (!pendente_)
        return;
    pendente_ = false;
    conexao_.desfaz();
}
