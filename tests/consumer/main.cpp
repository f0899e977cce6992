// Compiles against a core header with the consumer's own flags only.
#include "core/model/hex_coordinate.hpp"

int main() {
  const tilora::HexCoordinate origin{0, 0};
  return origin == tilora::HexCoordinate{0, 0} ? 0 : 1;
}
