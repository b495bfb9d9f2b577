#include "verificacao/cruzamentos.h"

#include "verificacao/verificacao.h"

void CruzaSiapc(const QString&, const QString&, ResultadoVerificacao&) {}
