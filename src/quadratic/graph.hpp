#pragma once

namespace calvenor {

// The parabola graph of the quadratic window: toggle state and scale search.
class Graph {
public:
    // State after load and after AC: scale 1, stored vertex 0 (the toggle is left alone).
    void reset();
    // The graph toggle: widen or narrow the window.
    void toggle() { m_expanded = !m_expanded; }
    bool expanded() const { return m_expanded; }

    int scaleFactor() const { return m_scaleFactor; }
    double scaledVertexX() const { return m_vertexX; }
    double scaledVertexY() const { return m_vertexY; }

private:
    bool m_expanded = false;
    int m_scaleFactor = 1;
    double m_vertexX = 0;
    double m_vertexY = 0;
};

} // namespace calvenor
