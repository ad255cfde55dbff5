#include "plattform/Fehler.h"
