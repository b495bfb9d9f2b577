#pragma once

// What the fuzz targets share: a property check that stops the run with the
// failed condition (libFuzzer then keeps the input), and the reader of last
// December's files fed from bytes in memory.

#include "base/erro.h"
#include "siapc/arquivo_anterior.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define EXIGE(condicao)                                                                               \
    do {                                                                                              \
        if (!(condicao)) {                                                                            \
            std::fprintf(stderr, "propriedade violada: %s (%s:%d)\n", #condicao, __FILE__, __LINE__); \
            std::abort();                                                                             \
        }                                                                                             \
    } while (0)

inline QByteArray Bytes(const uint8_t* dados, size_t tamanho)
{
    return QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
}

// The reader over bytes, as the writers call it. Bytes in memory never fail
// to read, so ErroArquivo here is a fault like any other exception.
inline qint64 LeBytes(const QByteArray& arquivo, const LeiauteAnterior& leiaute, const QString& anoAtual,
                      const ArquivoAnterior::RecebeLinhaNumerada& linha,
                      const ArquivoAnterior::RecebeProblema& problema)
{
    QBuffer dispositivo;
    dispositivo.setData(arquivo);
    EXIGE(dispositivo.open(QIODevice::ReadOnly));
    try {
        return ArquivoAnterior::leNumeradas(dispositivo, QStringLiteral("memória"), leiaute, anoAtual, linha,
                                            problema);
    } catch (const ErroArquivo& e) {
        std::fprintf(stderr, "ErroArquivo lendo bytes em memória: %s\n", e.what());
        std::abort();
    }
}

// The codes the reader itself reports.
inline bool CodigoDoLeitor(const char* codigo)
{
    static const char* const kCodigos[] = {"ANT_01", "ANT_02", "ANT_03", "ANT_04",
                                           "ANT_05", "ANT_06", "ANT_07", "ANT_08"};
    for (const char* c : kCodigos)
        if (std::strcmp(c, codigo) == 0)
            return true;
    return false;
}
