// Headless stand-in for the toolkit's draw context: it records the port it
// was made on and draws nothing. The drawing toolkit replaces it.
#pragma once

class CWynDrawContext {
public:
    explicit CWynDrawContext(void* port = nullptr) : m_pPort(port) {}
    virtual ~CWynDrawContext() = default;

    void* GetPort() const { return m_pPort; }

private:
    void* m_pPort;
};
