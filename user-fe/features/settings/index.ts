export { settingsApi, sellersApi, mcpApi, MAIL_SENDER_PATH } from "./api";
export type * from "./api";
export { pixKeyKind, pixKeyError, PIX_KEY_INVALID, type PixKeyKind } from "./pix-key";
