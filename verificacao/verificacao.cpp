#include "verificacao/verificacao.h"
