export { POSProvider, usePOS, type POSContextValue } from "./POSProvider";
