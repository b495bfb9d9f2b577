#include "verificacao/cruzamentos.h"

#include "verificacao/verificacao.h"

void CruzaLicitacon(const QString&, ResultadoVerificacao&) {}
