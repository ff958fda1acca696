// The AI connector: the OAuth clients known to the stand-in's authorisation server and the
// authorisations users gave them, per store.

export interface StubOAuthClient {
  clientId: string;
  name: string;
  redirectUris: string[];
}

interface StubMcpAuthorization {
  id: string;
  storeId: string;
  clientId: string;
  userId: string;
  createdAt: string;
  lastUsedAt: string | null;
}

export interface McpState {
  clients: StubOAuthClient[];
  authorizations: StubMcpAuthorization[];
  /** Codes handed out by an approval, by code. */
  codes: Map<string, { authorizationId: string; codeChallenge: string }>;
}

export function seedMcp(): McpState {
  return {
    clients: [{ clientId: "claude-connector", name: "Claude", redirectUris: ["https://claude.ai/api/mcp/auth_callback"] }],
    authorizations: [
      { id: "mcp-auth-1", storeId: "store-1", clientId: "claude-connector", userId: "user-admin", createdAt: "2026-01-10T13:00:00.000Z", lastUsedAt: null },
    ],
    codes: new Map(),
  };
}
