/*
 * Hands a seat's saved fields, the inherited ones first, to the visitor.
 */
#include "routine/livingroom/seat_view.h"

namespace nuppi {

void SeatView::Fields(FieldVisitor& v) {
    PressableObjectRequireEnvironment::Fields(v);
    v("m_frontPivot", m_frontPivot);
}

} // namespace nuppi
