#pragma once
// The error every save-file codec raises: a missing or damaged file, a file
// under another password, a payload that does not fit its record.
#include <stdexcept>
#include <string>

namespace Tarnwick::LocalData {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tarnwick::LocalData
