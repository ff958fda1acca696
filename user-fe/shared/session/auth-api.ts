import { ApiError, apiJson, type LoginResponse, type SessionUser } from "@/shared/api";
import type { StoreUser } from "@/shared/records";

export interface LoginRequest {
  email: string;
  password: string;
  keepConnected: boolean;
  slug?: string;
  deviceCredential?: string;
}

export interface Person {
  id: string;
  email: string;
  name: string;
  active: boolean;
  isSeller: boolean;
  maxDiscountPercent: number | null;
  [field: string]: unknown;
}

export interface UpdateMeRequest {
  name: string;
  email: string;
  currentPassword?: string;
  newPassword?: string;
}

const post = (body: unknown): RequestInit => ({ method: "POST", body: JSON.stringify(body) });

export const DEVICE_CREDENTIAL_HEADER = "x-device-credential";

// At start-up the page waits on this answer before it shows anything; a server that accepts the
// connection and never answers must not keep the counter blank, so the start gives up sooner
// than other calls and goes on with the stored session.
export const START_ME_TIME_LIMIT_MS = 8000;

export const authApi = {
  login: (request: LoginRequest) => apiJson<LoginResponse>("/auth/login", post(request)),
  forgotPassword: (email: string) => apiJson<void>("/auth/forgot-password", post({ email })),
  resetPassword: (token: string, password: string) => apiJson<void>("/auth/reset-password", post({ token, password })),
  getMe: (timeoutMs?: number) => apiJson<SessionUser>("/auth/me", {}, timeoutMs === undefined ? {} : { timeoutMs }),
  updateMe: ({ currentPassword, newPassword, ...rest }: UpdateMeRequest) =>
    apiJson<void>("/auth/me", {
      method: "PATCH",
      body: JSON.stringify({ ...rest, ...(currentPassword ? { currentPassword } : {}), ...(newPassword ? { newPassword } : {}) }),
    }),
  listUsers: () => apiJson<StoreUser[]>("/users"),
  // Whether the server still knows this device's credential: 401 means it does not. Any other
  // failure says nothing, and the credential is kept.
  async deviceCredentialKnown(credential: string): Promise<boolean> {
    try {
      await apiJson<unknown>("/devices/me", { headers: { [DEVICE_CREDENTIAL_HEADER]: credential } }, { publicEndpoint: true });
      return true;
    } catch (error) {
      return !(error instanceof ApiError && error.status === 401);
    }
  },
};
