// The address of the customer's bank-slip page, handed out in messages: on the store's public
// site, never the application's internal origin (which no customer can open).

import { publicUrl, type PublicUrl } from "@/shared/config";
import { routes } from "@/shared/routes";

export const publicBoletoUrl = (token: string): PublicUrl => publicUrl(routes.publicBoleto(token));
