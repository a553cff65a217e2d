#include "device/hidbackend.h"
