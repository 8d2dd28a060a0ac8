#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/errors.h"

// Expects the statement to throw a CalcError whose message is exactly `message`.
#define EXPECT_CALC_ERROR(statement, message)                      \
  do {                                                             \
    try {                                                          \
      statement;                                                   \
      ADD_FAILURE() << "no error thrown; expected: " << (message); \
    } catch (const norvan::CalcError& error) {                     \
      EXPECT_EQ(std::string(error.what()), std::string(message));  \
    }                                                              \
  } while (false)
