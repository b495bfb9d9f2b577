#include "app/inicializacao.h"

#include "base/mensageiro.h"
#include "db/erro_banco.h"
#include "db/tdm.h"

ConfigConexao ConfigDoBanco(const QString& banco)
{
    const ParametrosConexao p = ParametrosKlav(banco);
    ConfigConexao c;
    c.banco = p.banco;
    c.usuario = p.usuario;
    c.senha = p.senha;
    c.charset = p.charset;
    c.biblioteca = p.biblioteca;
    return c;
}

bool TestaConexao(const QString& arquivo, const QString& tipo)
{
    QString t = tipo;
    const qsizetype d = t.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
    if (d >= 0)
        t[d] = QLatin1Char('B');
    ConfigConexao c = ConfigDoBanco(CaminhoBase(t) + arquivo);
    c.esperaTravas = false;
    try {
        Conexao teste(c);
        teste.conecta();
        teste.desconecta();
        return true;
    } catch (const ErroBanco&) {
        return false;
    }
}

bool VerificaVersaoBanco(Tdm& dm, Mensageiro& mensageiro, bool mostra)
{
    dm.qrAux.fecha();
    dm.qrAux.setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    dm.qrAux.abre();
    const qint64 script = dm.qrAux.eof() ? 0 : dm.qrAux.campo("NROSCRIPT").asInteger();
    const QString texto = dm.qrAux.eof() ? QStringLiteral("0") : dm.qrAux.campo("NROSCRIPT").asString();
    dm.qrAux.fecha();
    if (script >= kScriptMinimo)
        return true;
    if (mostra) {
        mensageiro.mensagem(
            Mensageiro::Icone::Informacao, QStringLiteral("Atenção"),
            QStringLiteral("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O "
                           "TORVEX no mínimo para o script ") +
                QString::number(kScriptMinimo) + QStringLiteral(" !") + QLatin1Char('\r') +
                QStringLiteral("O script atual do seu banco de dados é ") + texto + QStringLiteral(".") +
                QLatin1Char('\r') + QStringLiteral("O módulo será finalizado!"));
    }
    return false;
}

void ConexaoBeforeConnect(Conexao& conexao, Mensageiro& mensageiro)
{
    const QString ano = AnoIni();
    const QString arquivo = QStringLiteral("KLAV") + ano + QStringLiteral(".FDB");
    if (!TestaConexao(arquivo, QStringLiteral("D"))) {
        mensageiro.mensagem(
            Mensageiro::Icone::Erro, QStringLiteral("Erro na Base de Dados"),
            QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        // Attaching to a database that is not there would only raise a second,
        // rawer error: stop here and let the program end.
        throw PedidoTermino();
    }
    ConfigConexao c = ConfigDoBanco(CaminhoBase(QStringLiteral("B")) + arquivo);
    c.esperaTravas = true;
    conexao.desconecta();
    conexao.setConfig(c);
}

void ConexaoAntBeforeConnect(Conexao& conexao, Mensageiro& mensageiro)
{
    bool ok = false;
    const int ano = AnoIni().trimmed().toInt(&ok);
    const QString anterior = QString::number(ok ? ano - 1 : -1);
    const QString arquivo = QStringLiteral("KLAV") + anterior + QStringLiteral(".FDB");
    if (!TestaConexao(arquivo, QStringLiteral("DA"))) {
        mensageiro.mensagem(
            Mensageiro::Icone::Aviso, QStringLiteral("Atençao"),
            QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Serão utilizadas "
                           "informações dos arquivos texto de Dezembro do ano anterior caso "
                           "existam!"));
    }
    ConfigConexao c = ConfigDoBanco(CaminhoBase(QStringLiteral("BA")) + arquivo);
    c.esperaTravas = true;
    conexao.desconecta();
    conexao.setConfig(c);
}

bool IniciaModulos(Tdm& dm, Mensageiro& mensageiro)
{
    dm.Conexao.setAntesDeConectar([&mensageiro](Conexao& c) { ConexaoBeforeConnect(c, mensageiro); });
    dm.ConexaoAnt.setAntesDeConectar([&mensageiro](Conexao& c) { ConexaoAntBeforeConnect(c, mensageiro); });
    try {
        dm.DataModuleCreate();
    } catch (const PedidoTermino&) {
        return false;
    }
    if (!VerificaVersaoBanco(dm, mensageiro, true)) {
        dm.Conexao.desconecta();
        return false;
    }
    return true;
}
