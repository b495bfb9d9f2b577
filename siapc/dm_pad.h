#pragma once

#include "db/conjunto_cache.h"
#include "db/consulta.h"
#include "siapc/observador_geracao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Tdm;
class LinhaPAD;

// The 26 items of the SIAPC checklist, in the order the writers run.
inline constexpr int kItensSiapc = 26;
extern const std::array<const char*, kItensSiapc> kNomesItensSiapc;

// What the generation window (or the command line) hands to a run.
struct EntradaGeracao {
    std::array<bool, kItensSiapc> marcados{};
    int bimestre = 0;          // 1..6; 0 = none chosen
    bool porGrupo = false;     // "GRUPO DE ENTIDADE" instead of "ENTIDADE"
    QString entidade;          // entity code as typed
    QString grupo;             // group code as typed
    QString caminho;           // output folder as typed
    QString caminhoAnt;        // folder of last December's files as typed
    QString dataIni, dataFim;  // dd/mm/yyyy
};

// SIAPC settings of table TCERS_PARAM, loaded when the window opens.
struct ParametrosSiapc {
    QString CampoContaDisp = QStringLiteral("a.CONTA,");
    QString TipoSIAPC = QStringLiteral("V");
    QString RelacionaFicha = QStringLiteral("N");
    QString RubZeros = QStringLiteral("0");
    QString Municipio;
    QString NomeModulo;
};

// A file of the PAD layout: checklist item, file name, status caption.
struct ArquivoPAD {
    const char* item;
    const char* nome;
    const char* legenda;
};

// The SIAPC data module: run context, preparation, driver, error log and
// the file writers.
class TdmPAD {
public:
    enum class Preparo { EntradaInvalida, ErrosNosDados, Pronto };
    // How the last GERA_PAD ended.
    enum class Resultado { Sucesso, ComErro, NadaExportado, Interrompido };

    explicit TdmPAD(Tdm& dm);
    ~TdmPAD();
    TdmPAD(const TdmPAD&) = delete;
    TdmPAD& operator=(const TdmPAD&) = delete;

    // Reads TCERS_PARAM into `parametros` (defaults when the table is empty).
    void CarregaParametros();

    // Checks the inputs, fills the run context and runs the data pre-check.
    Preparo TEM_ERRO(const EntradaGeracao& entrada, ObservadorGeracao& obs);
    // Runs the generation prepared by TEM_ERRO. Database and file errors
    // leave it (after the window is reset) for the global handler.
    void GERA_PAD(ObservadorGeracao& obs);

    QString MontaFiltroGrupo(const QString& prefixo, const QString& grupo);
    void ProximoArqCompl();
    void FechaConjuntos();

    // Error log: one row per (kind, id), the first one kept.
    void RegistraErro(const QString& codigo, const QString& solucao, const QString& erro, const QString& id,
                      const QString& tipo);
    void CriaLogErros();  // empty log, saved as LOG_ERROS_TRCERS.XML
    bool SalvaLogErros(const QString& arquivo) const;

    // Writer frame: replaces the file, writes the header, one detail line per
    // row of the statement (made by `linha`), the trailer, and reports the
    // status; then tests the stop request.
    using FazLinha = std::function<void(const Consulta& row, LinhaPAD& linha)>;
    void EscreveArquivo(const ArquivoPAD& arquivo, const QString& sql, const FazLinha& linha);

    // The same frame for writers whose lines do not come from one statement:
    // the body hands every detail line to the emitter.
    class Emissor {
    public:
        void escreve(LinhaPAD& linha);  // appends CR LF, writes, counts

    private:
        friend class TdmPAD;
        Emissor(TdmPAD& dm, class SaidaTexto& saida) : dm_(dm), saida_(saida) {}
        TdmPAD& dm_;
        class SaidaTexto& saida_;
        qint64 proximaVerificacao_ = 1024;
    };
    void EscreveArquivoCom(const ArquivoPAD& arquivo, const std::function<void(Emissor&)>& corpo);

    // FILTRO_EMPRESA with "TABEMPRESA" replaced by alias (and, when given,
    // "EMPRESA" by coluna).
    QString FiltroPara(const QString& alias, const QString& coluna = {}) const;

    // File writers.
    void EMPENHO();
    void LIQUIDAC();
    void PAGAMENT();
    void BAL_DESP();
    void DECRETO();

    // The writer of a checklist item (index 0..25); an empty one is skipped
    // without a status row. Tests put their own writers here.
    using Escritor = std::function<void()>;
    void DefineEscritor(int item, Escritor escritor);

    // Run context.
    QString ANO;
    QString CaminhoTXT;
    QString CaminhoTXTAnt;
    QString zeros = QStringLiteral("000000");
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim;
    int Mes_Inicio = 0, Mes_Fim = 0;
    QString FILTRO_EMPRESA;
    bool ARQUIVOEXPORTAR = false;
    int vCount = 0;
    QString CNPJ, NOMEENTIDADE;
    int TIPO_ENTIDADE = 0;
    QString CODIGO_REMESSA;
    bool Parar = false;
    int ErroNaGeracao = 0;
    Resultado ResultadoGeracao = Resultado::Interrompido;
    ParametrosSiapc parametros;

    ConjuntoCache cdsXML_Erros;
    Tdm& dm;

private:
    void executaEscritores(const EntradaGeracao& entrada);
    void mantemCodigosTribunal();
    bool entidadeTipo(int tipo) const;
    bool verificaPrevisoes();
    bool verificaSequencial();

    QString cabecalho() const;
    void progresso();

    std::array<Escritor, kItensSiapc> escritores_;
    EntradaGeracao entrada_;
    ObservadorGeracao* obs_ = nullptr;
    bool errosNoArquivo_ = false;
    int arquivosGerados_ = 0;
    qint64 ultimoProgresso_ = 0;
};
