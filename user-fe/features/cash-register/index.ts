export { CounterCashRegisterPanel } from "./components/CounterCashRegisterPanel";
export { useCounterCashRegister } from "./hooks/useCounterCashRegister";
export { CashRegisterListPage } from "./components/CashRegisterListPage";
export { CashSessionDetailPage } from "./components/CashSessionDetailPage";
