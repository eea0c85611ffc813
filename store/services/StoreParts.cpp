/*
 * Holds the one process-wide StoreParts, built empty on first use.
 */
#include "store/services/StoreParts.h"

namespace FZ2 {

StoreParts& StoreParts::Active() {
    static StoreParts parts;
    return parts;
}

}  // namespace FZ2
