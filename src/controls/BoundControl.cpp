#include "controls/BoundControl.h"

void BoundControl::SetAddr(int addr) {
    addr_ = addr;
    AddrChanged();
}
