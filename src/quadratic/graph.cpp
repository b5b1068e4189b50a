#include "quadratic/graph.hpp"

namespace calvenor {

void Graph::reset() {
    m_scaleFactor = 1;
    m_vertexX = 0;
    m_vertexY = 0;
}

} // namespace calvenor
