#pragma once
// A store for a machine without one (the development run): it answers the purchase manager's native store calls
// on the native helper stand-in as the device's store would, each answer a message taken on the next frame. The
// store initialises at once; a product query reports every queried product that the product table holds, with
// its price as "<currency><price with two decimals>", and no owned orders; a purchase is paid at once with one
// order (order ids "standin-1", "standin-2", ...) whose purchase JSON names the store id; a consumption succeeds
// for the order's product.

class StoreStandIn {
public:
    // The signature of every order the stand-in pays.
    static constexpr const char* Signature = "standin-signature";

    // Scripts the native helper's store calls; later purchases number their orders from 1 again.
    static void Install();
};
