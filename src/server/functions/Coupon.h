/*
 * Pairs a list of prizes with start and end dates, for JSON.
 */
#pragma once

#include <vector>

#include "server/store/Store.h"

namespace server {

struct Coupon {
    JDateTime DateStart;
    JDateTime DateEnd;
    std::vector<Prize> Items;

    JSON_FIELDS(DateEnd, DateStart, Items)
};

}  // namespace server
