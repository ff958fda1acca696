import { describe, expect, test } from "vitest";
import { ApiError, NetworkError } from "@/shared/api";
import { OfflineLoginError, StoreRequiredError } from "@/shared/session";
import { loginErrorMessage } from "./login-error";
import { AUTH_TEXTS as T } from "./texts";

describe("the sign-in page's message for a failed sign-in", () => {
  test.each<[string, unknown, string]>([
    ["no store for an administrator", new StoreRequiredError(), T.storeRequired],
    ["offline, wrong password", new OfflineLoginError("wrong"), T.offlineWrong],
    ["offline, too long without internet", new OfflineLoginError("expired"), T.offlineExpired],
    ["offline, inactive user", new OfflineLoginError("inactive"), T.offlineInactive],
    ["offline, unknown operator", new OfflineLoginError("unknown"), T.offlineUnknown],
    ["no connection", new NetworkError(new TypeError("fetch failed")), T.network],
    ["unknown store", new ApiError(400, "Loja não encontrada ou desativada."), T.unknownStore],
    ["wrong credentials", new ApiError(401, "Email ou senha incorretos."), T.wrongCredentials],
    ["unknown device", new ApiError(403, "x"), T.wrongCredentials],
  ])("%s", (_name, error, message) => {
    expect(loginErrorMessage(error)).toBe(message);
  });
});
