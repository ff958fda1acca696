export type UserRole = "admin" | "manager" | "cashier";

// The signed-in user as the back-end describes it; its `storeId` goes on every request.
export interface SessionUser {
  id: string;
  name: string;
  email: string;
  role: UserRole;
  storeId: string | null;
  storeSlug?: string | null;
  [field: string]: unknown;
}

export interface LoginResponse {
  token: string;
  refreshToken: string;
  user: SessionUser;
}

export interface BlobDownload {
  blob: Blob;
  filename: string | null;
}

export interface ApiRequestOptions {
  // A call that needs no session: sent without the bearer token and without storeId.
  publicEndpoint?: boolean;
  // The time limit of this call in ms, when it differs from the client's default.
  timeoutMs?: number;
}
