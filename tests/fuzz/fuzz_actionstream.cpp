// The action stream of a row's Properties: the generic decoder and the creation of registered actions.
#include "actions/AllActions.h"
#include "core/Error.h"
#include "engine/ActionStream.h"
#include "fuzz_support.h"

#include <QMetaProperty>

#include <cstddef>
#include <cstdint>

namespace {

// Properties are compared pairwise in order, so the same properties in another order count as a
// different object.
bool SameObject(const TStreamedObject& a, const TStreamedObject& b) {
    if (a.ClassName != b.ClassName || a.ComponentName != b.ComponentName || a.Properties.size() != b.Properties.size())
        return false;
    for (qsizetype i = 0; i < a.Properties.size(); ++i) {
        if (a.Properties[i].Name != b.Properties[i].Name || !SameValue(a.Properties[i].Value, b.Properties[i].Value))
            return false;
    }
    return true;
}

// Equal meta-objects mean the same concrete class. propertyCount includes inherited properties, so
// every setting is compared.
bool SameSettings(const TJobBase& a, const TJobBase& b) {
    const QMetaObject& meta = *a.metaObject();
    if (&meta != b.metaObject())
        return false;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        if (!SameValue(meta.property(i).read(&a), meta.property(i).read(&b)))
            return false;
    }
    return true;
}

// Input the decoder rejects is ignored. Anything it accepts must encode and then decode to an
// equal object.
void CheckDecoded(QByteArrayView input) {
    TStreamedObject object;
    try {
        object = DecodeActionStream(input);
    } catch (const EBwError&) {
        return;
    }
    try {
        if (!SameObject(object, DecodeActionStream(EncodeActionStream(object))))
            FuzzFailure("a decoded stream encodes to a different object");
    } catch (const EBwError& error) {
        FuzzFailure("an encoded stream does not decode:", error.Message());
    }
}

// Same round trip as CheckDecoded, but through the registered action classes, comparing their
// properties.
void CheckCreated(QByteArrayView input) {
    TJobPtr action;
    try {
        action = ReadActionStream(input);
    } catch (const EBwError&) {
        return;
    }
    try {
        if (!SameSettings(*action, *ReadActionStream(WriteActionStream(*action))))
            FuzzFailure("an action written again reads back with other settings");
    } catch (const EBwError& error) {
        FuzzFailure("an action's written stream does not read back:", error.Message());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Registration must come before ReadActionStream can create any action.
    RegisterAllActions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(data, qsizetype(size));
    CheckDecoded(input);
    CheckCreated(input);
    return 0;
}
