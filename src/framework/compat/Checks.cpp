/*
 * Builds the exceptions of the checked types, with the offending numbers in the message where
 * there are any.
 */
#include "framework/compat/Checks.h"

#include "framework/compat/Exception.h"

void ThrowNullReference() {
    throw NullReferenceException(u"a missing object was used");
}

// FixedArray also reports a list of the wrong size here: four values for a length of 3 read as
// index 4 with length 3.
void ThrowIndexOutOfRange(int index, int length) {
    throw IndexOutOfRangeException(Concat(u"index ", index, u" with length ", length));
}

void ThrowArgumentOutOfRange(int index, int length) {
    throw ArgumentOutOfRangeException(Concat(u"position ", index, u" with length ", length));
}

void ThrowNegativeLength(int length) {
    throw OverflowException(Concat(u"array length ", length));
}

void ThrowDivideByZero() {
    throw DivideByZeroException(u"division by zero");
}

void ThrowListChanged() {
    throw InvalidOperationException(u"a list changed while it was walked");
}
